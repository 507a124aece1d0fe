// 3D object operations: models and built shapes, their placement and how they are drawn.
#include <algorithm>
#include <memory>

#include "platform/core/engine_errors.h"
#include "platform/core/media_fault.h"
#include "platform/core/model_cache.h"
#include "platform/core/model_textures.h"
#include "platform/core/view_frustum.h"
#include "platform/engine.h"

namespace {
constexpr float kOpacityMax = 100.0f;

// Leaves the error itself on a bad or empty number, so the operations below simply do nothing or
// return a zero value when it gives null.
ObjectRecord* Object(int object) {
  return FindRecord(Engine().objects, object);
}

// A fresh shape of the given source in a number, replacing whatever it held.
void BuildShape(int object, ObjectSource source, Vector3 size) {
  EngineState& engine = Engine();
  std::optional<ObjectRecord>* slot = SlotForNumber(engine.objects, object);
  if (slot == nullptr)
    return;
  // Starts from a default record, so rebuilding a number also drops the old object's position,
  // angles, textures and animation.
  ObjectRecord record;
  record.source = source;
  record.size = size;
  // Each build takes a new serial, which tells this mesh from the one the number held before.
  record.meshSerial = engine.nextSerial++;
  *slot = std::move(record);
}
}  // namespace

bool HasObject(int object) {
  return PeekRecord(Engine().objects, object) != nullptr;
}

void RemoveObject(int object) {
  EngineState& engine = Engine();
  // Besides reporting an empty number, this guarantees that the index used below is in range.
  if (Object(object) == nullptr)
    return;
  engine.objects[static_cast<std::size_t>(object)].reset();
}

void LoadObjectFile(const char* path, int object) {
  EngineState& engine = Engine();
  std::optional<ObjectRecord>* slot = SlotForNumber(engine.objects, object);
  if (slot == nullptr)
    return;
  OpenFile file;
  std::shared_ptr<const ModelData> model;
  // If opening fails, decoding is not attempted. Either failure returns before the slot is
  // touched, so the number keeps the object it had.
  if (!OpenMediaFileOrReport(path, file) || !DecodedOrReported(path, file, LoadSharedModel(file, model)))
    return;
  // A texture that cannot be loaded leaves its meshes untextured and the load a success.
  ObjectRecord record;
  // The textures and the last frame are read through the model pointer before it is moved into the
  // record; after the move it is null and must not be dereferenced.
  record.textures = LoadModelTextures(*model, object);
  record.source = ObjectSource::kModel;
  record.gamePath = path;
  record.animationLength = model->lastFrame;
  record.model = std::move(model);
  record.meshSerial = engine.nextSerial++;
  *slot = std::move(record);
}

void DuplicateObject(int newObject, int source) {
  EngineState& engine = Engine();
  // The source is looked up first, and its pointer stays good because SlotForNumber never resizes
  // the table.
  ObjectRecord* original = Object(source);
  if (original == nullptr)
    return;
  std::optional<ObjectRecord>* slot = SlotForNumber(engine.objects, newObject);
  // Copying an object onto itself is accepted and changes nothing. Otherwise the whole record is
  // copied, placement and animation state included, while the model is held by shared pointer and
  // so is not duplicated.
  if (slot == nullptr || newObject == source)
    return;
  *slot = *original;
}

void BuildFlatObject(int object, float width, float height) {
  BuildShape(object, ObjectSource::kFlat, {width, height, 0.0f});
}

void BuildBoxObject(int object, float width, float height, float depth) {
  BuildShape(object, ObjectSource::kBox, {width, height, depth});
}

void BuildSphereObject(int object, float diameter) {
  BuildShape(object, ObjectSource::kSphere, {diameter, diameter, diameter});
}

void ApplyImageToObject(int object, int image) {
  ObjectRecord* o = Object(object);
  // The object is checked first and the image only if that succeeds, so a call with two bad
  // numbers leaves one error.
  if (o == nullptr || FindRecord(Engine().images, image) == nullptr)
    return;
  // Stores the image's number, not its pixels; that the image exists is checked only at this
  // moment.
  o->textureImage = image;
}

void SetObjectSampling(int object, int addressing, int mipFilter) {
  if (ObjectRecord* o = Object(object)) {
    o->addressing = addressing;
    o->mipFilter = mipFilter;
  }
}

void SetObjectBlendMode(int object, int mode) {
  if (ObjectRecord* o = Object(object))
    o->blendMode = mode;
}

void SetObjectLighting(int object, int on) {
  if (ObjectRecord* o = Object(object))
    o->lit = on != 0;
}

void EnableObjectGhost(int object) {
  if (ObjectRecord* o = Object(object))
    o->ghost = true;
}

void DisableObjectGhost(int object) {
  if (ObjectRecord* o = Object(object))
    o->ghost = false;
}

void TintObject(int object, std::uint32_t colour) {
  if (ObjectRecord* o = Object(object))
    o->tint = colour;
}

// Limits the value to 0..100: 150 is stored as 100 and -20 as 0.
void SetObjectOpacity(int object, float percent) {
  if (ObjectRecord* o = Object(object)) {
    // NaN counts as fully transparent.
    o->opacityPercent = percent >= 0.0f ? std::min(percent, kOpacityMax) : 0.0f;
  }
}

void SetObjectShown(int object) {
  if (ObjectRecord* o = Object(object))
    o->shown = true;
}

// Only the flag changes, so the object keeps its placement and animation for when SetObjectShown
// brings it back.
void SetObjectHidden(int object) {
  if (ObjectRecord* o = Object(object))
    o->shown = false;
}

bool IsObjectShown(int object) {
  // Unlike HasObject, asking about an empty number leaves an error as well as returning false.
  const ObjectRecord* o = Object(object);
  return o != nullptr && o->shown;
}

bool IsObjectOnScreen(int object) {
  const ObjectRecord* o = Object(object);
  if (o == nullptr)
    return false;
  const EngineState& engine = Engine();
  // Tests the object's position as a single point. Its size and shown flag play no part, so a
  // large object can reach into the view and still give false, and a hidden one can give true.
  return IsPointInView(engine.camera, engine.view, o->position);
}

void SetObjectPos(int object, float x, float y, float z) {
  if (ObjectRecord* o = Object(object))
    o->position = {x, y, z};
}

float GetObjectPosZ(int object) {
  const ObjectRecord* o = Object(object);
  // 0 is also a valid position, so only the error word tells a missing object from one that stands
  // at z 0. The angle getters work the same way.
  return o != nullptr ? o->position.z : 0.0f;
}

// Replaces all three angles at once, whereas SetObjectAngleX and SetObjectAngleZ leave the other
// two as they are.
void SetObjectAngles(int object, float angleX, float angleY, float angleZ) {
  if (ObjectRecord* o = Object(object))
    o->angles = {angleX, angleY, angleZ};
}

void SetObjectAngleX(int object, float angleX) {
  if (ObjectRecord* o = Object(object))
    o->angles.x = angleX;
}

void SetObjectAngleZ(int object, float angleZ) {
  if (ObjectRecord* o = Object(object))
    o->angles.z = angleZ;
}

float GetObjectAngleX(int object) {
  const ObjectRecord* o = Object(object);
  return o != nullptr ? o->angles.x : 0.0f;
}

float GetObjectAngleY(int object) {
  const ObjectRecord* o = Object(object);
  return o != nullptr ? o->angles.y : 0.0f;
}

float GetObjectAngleZ(int object) {
  const ObjectRecord* o = Object(object);
  return o != nullptr ? o->angles.z : 0.0f;
}

void SetObjectScalePercent(int object, float scaleX, float scaleY, float scaleZ) {
  if (ObjectRecord* o = Object(object))
    o->scalePercent = {scaleX, scaleY, scaleZ};
}

// Chooses the sphere only and does not switch collision on; that is a separate flag, set by
// EnableObjectCollision, and the two calls may come in either order.
void UseSphereCollision(int object) {
  if (ObjectRecord* o = Object(object))
    o->sphereCollision = true;
}

void EnableObjectCollision(int object) {
  if (ObjectRecord* o = Object(object))
    o->collision = true;
}
