// 3D objects: creation defaults, state kept exactly, duplicates, the camera and the in-view test.
#include "engine_fixture.h"

TEST_F(EngineTest, BuiltObjectsStartShownAtTheOriginWithNaturalScale) {
  BuildFlatObject(1, 3000, 3000);
  BuildBoxObject(2, 10, 10, 0.1f);
  BuildSphereObject(3, 120);
  // The three builders share one set of defaults, so one loop checks a flat, a box and a sphere
  // alike; what differs between them, the source and the size, is checked after it.
  for (int object = 1; object <= 3; ++object) {
    ASSERT_TRUE(HasObject(object));
    EXPECT_TRUE(IsObjectShown(object));
    const ObjectRecord& o = *Engine().objects[static_cast<std::size_t>(object)];
    EXPECT_EQ(o.position.z, 0.0f);
    EXPECT_EQ(o.scalePercent.x, 100.0f);
    EXPECT_EQ(o.opacityPercent, 100.0f);
    EXPECT_EQ(o.animation.mode, AnimMode::kStopped);
  }
  EXPECT_EQ(Engine().objects[1]->source, ObjectSource::kFlat);
  EXPECT_EQ(Engine().objects[3]->size.x, 120.0f);
}

TEST_F(EngineTest, ObjectStateIsKeptExactlyAsSet) {
  BuildFlatObject(5, 8, 21.5f);
  SetObjectAngles(5, 90, 180, 0);
  // Sets a single axis after all three were set: Y must still read 180 below, which shows that the
  // X and Z setters leave the other axes alone.
  SetObjectAngleZ(5, 725.25f);
  SetObjectAngleX(5, -2.5f);
  EXPECT_EQ(GetObjectAngleX(5), -2.5f);
  EXPECT_EQ(GetObjectAngleY(5), 180.0f);
  EXPECT_EQ(GetObjectAngleZ(5), 725.25f);  // no normalisation
  SetObjectPos(5, 1, 2, -10);
  SetObjectHidden(5);
  EXPECT_FALSE(IsObjectShown(5));
  EXPECT_EQ(GetObjectPosZ(5), -10.0f);
  // Zero and negative scales are stored as given, unlike opacity, which is limited below.
  SetObjectScalePercent(5, 100, 0, -1);
  EXPECT_EQ(Engine().objects[5]->scalePercent.z, -1.0f);
  // Pairs of the opacity set and the opacity stored. Values are clamped to 0..100: 50 stays 50, -7
  // becomes 0 and 130 becomes 100.
  const float opacities[][2] = {{50, 50}, {-7, 0}, {130, 100}};
  for (const auto& o : opacities) {
    SetObjectOpacity(5, o[0]);
    EXPECT_EQ(Engine().objects[5]->opacityPercent, o[1]) << o[0];
  }
  TintObject(5, MakeOpaqueColour(255, 0, 0));
  EnableObjectGhost(5);
  SetObjectBlendMode(5, kBlendAlpha);
  SetObjectLighting(5, kLightingOff);
  SetObjectSampling(5, kAddressingWrap, kMipFilterOff);
  const ObjectRecord& o = *Engine().objects[5];
  // The tint is optional, and value_or(0) turns an unset one into a plain mismatch. The opaque red
  // packs as alpha FF, red FF, green 00, blue 00 from the top byte down.
  EXPECT_EQ(o.tint.value_or(0), 0xFFFF0000u);
  EXPECT_TRUE(o.ghost);
  EXPECT_EQ(o.blendMode, 1);
  EXPECT_FALSE(o.lit);
  EXPECT_EQ(o.mipFilter, 0);
  DisableObjectGhost(5);
  EXPECT_FALSE(Engine().objects[5]->ghost);
  // Out-of-range opacities are clamped without raising an error, so the error word is still clear
  // here.
  EXPECT_EQ(errorWord, kErrorNone);
}

TEST_F(EngineTest, DuplicateSharesTheMeshAndTakesItsOwnTexture) {
  LoadImageFile("images\\pattern.png", 58);
  LoadObjectFile("models\\walker.x", 221);
  // Stops the test if the model did not load, because the lines below dereference the slot.
  ASSERT_TRUE(HasObject(221));
  SetObjectAngles(221, 90, 180, 0);
  // The angles are copied at this moment. Later changes to 222 must not reach 221, whose Z angle
  // is checked to be 0 after 222 is turned to 45.
  DuplicateObject(222, 221);
  ASSERT_TRUE(HasObject(222));
  EXPECT_EQ(Engine().objects[222]->model, Engine().objects[221]->model);
  EXPECT_EQ(GetObjectAngleX(222), 90.0f);
  ApplyImageToObject(222, 58);
  SetObjectAngleZ(222, 45);
  EXPECT_EQ(Engine().objects[222]->textureImage, 58);
  EXPECT_EQ(Engine().objects[221]->textureImage, 0);
  EXPECT_EQ(GetObjectAngleZ(221), 0.0f);
  ApplyImageToObject(222, 59);  // empty image: texture kept
  EXPECT_EQ(errorWord, kErrorNumberEmpty);
  EXPECT_EQ(Engine().objects[222]->textureImage, 58);
  // Removing the source must leave the duplicate in place although both refer to the same model.
  RemoveObject(221);
  EXPECT_FALSE(HasObject(221));
  EXPECT_TRUE(HasObject(222));
}

TEST_F(EngineTest, OnScreenTestUsesTheGamesCameraForHiddenObjectsToo) {
  // The camera looks down at a slant, so depth changes with an object's height. That makes the
  // vertical limits uneven: at z -10, y 90 is in view while y -90 is out.
  MoveCameraTo(0, -155, -270);
  AimCameraAt(0, 0, 0);
  SetFieldOfView(30);
  SetViewRectangle(0, 0, 600, 600);
  SetViewAspect(1.0f);
  BuildSphereObject(1, 20);
  struct Case {
    float x, y, z;
    bool inView;
  };
  // At the field's height the view is about 2 x tan(15 degrees) x 303 = 162 units across.
  const Case cases[] = {
      {0, 0, -10, true},       {75, 0, -10, true},  {-75, 0, -10, true},  {85, 0, -10, false},    {-85, 0, -10, false},
      {0, 90, -10, true},      {0, -60, -10, true}, {0, -90, -10, false}, {0, -155, -280, false},  // behind the camera
      {0, 2335, 4065, true},    // 5000 ahead along the view axis
      {0, 9805, 17070, false},  // 20000 ahead: past the far plane
  };
  for (const Case& c : cases) {
    SetObjectPos(1, c.x, c.y, c.z);
    // The object's position decides, not its extent: half the view is about 81 units, so x 85 is
    // out although a sphere of size 20 there would reach back across the edge.
    EXPECT_EQ(IsObjectOnScreen(1), c.inView) << c.x << ", " << c.y << ", " << c.z;
  }
  // The last case left the sphere past the far plane, so it is brought back before hiding becomes
  // the one thing under test.
  SetObjectPos(1, 0, 0, -10);
  SetObjectHidden(1);
  EXPECT_TRUE(IsObjectOnScreen(1));
}

TEST_F(EngineTest, CameraViewAndLightsAreStored) {
  SetFieldOfView(0);
  EXPECT_EQ(errorWord, kErrorBadArgument);
  EXPECT_EQ(Engine().view.fieldOfView, kDefaultFieldOfView);
  // Clears the refusal of the zero angle, so that the kErrorNone check below speaks for the calls
  // after this one.
  ClearError();
  SetViewRectangle(0, 0, 600, 600);
  SetViewAspect(1.0f);
  CreateLight(2);
  PlacePointLight(2, 0, -155, -270);
  EXPECT_EQ(errorWord, kErrorNone);
  EXPECT_EQ(Engine().view.right, 600);
  EXPECT_EQ(Engine().view.aspect, 1.0f);
  ASSERT_TRUE(Engine().lights[2].has_value());
  EXPECT_EQ(Engine().lights[2]->position.z, -270.0f);
  // Light 3 was not created, and placing it does not create it: the call reports an empty number
  // instead.
  PlacePointLight(3, 0, 0, 0);
  EXPECT_EQ(errorWord, kErrorNumberEmpty);
}

TEST_F(EngineTest, EmittersAreCreatedUpdatedAndRemovedByNumber) {
  CreateParticleEmitter(4, 0, 10, 20.0f);
  PlaceParticleEmitter(4, 500, 400, -10);
  RotateParticleEmitter(4, 90, 180, 0);
  SetParticleColour(4, 255, 255, 0);
  SetParticleLaunchSpeed(4, 3.0f);
  SetParticleSpawnCount(4, 7);
  SetParticleTimeStep(4, 0.04f);
  SetParticleLifetime(4, 100);
  SetParticleGravity(4, 0);
  ShowFrame();
  EXPECT_TRUE(Engine().emitters[4]->particles.empty());  // not shown yet
  ShowParticleEmitter(4);
  ShowFrame();
  // One frame after being shown, the emitter holds exactly one batch of its spawn count, 7; the
  // frame made while it was not shown added nothing.
  EXPECT_EQ(Engine().emitters[4]->particles.size(), 7u);
  SetParticleTimeStep(4, 0.031f);
  EXPECT_FLOAT_EQ(Engine().emitters[4]->timeStep, 0.031f);
  RemoveParticleEmitter(4);
  EXPECT_FALSE(Engine().emitters[4].has_value());
  // A removed number can be used again without an error.
  CreateParticleEmitter(4, 0, 10, 20.0f);
  EXPECT_TRUE(Engine().emitters[4].has_value());
  EXPECT_EQ(errorWord, kErrorNone);
}
