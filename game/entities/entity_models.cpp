// The model of each entity type and the per-frame guard that brings a missing one back.
#include "game/entities/entity_models.h"

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/state/media_files.h"
#include "platform/engine.h"

namespace {

constexpr int kTransformedBossFrame = 390;  // last frame of the boss's change of form

// Model to reload per entity type.
struct EntityModel {
  int code;                          // the row's own type code
  const char* file = nullptr;        // nullptr: no reload for this type
  bool blend = false;                // alpha blending after the load
  bool fullBright = false;           // lighting off after the load
  bool jumpWhenTransformed = false;  // show the last frame of the change of form
};
constexpr EntityModel BossModelRow(int code) {
  return {.code = code, .file = kFileBossModel, .blend = true, .jumpWhenTransformed = true};
}
// Rows per type code; types not listed have no model to reload.
constexpr auto kEntityModels = TableByCode<EntityModel>({
    // Fortresses.
    {.code = EntityType::FortressCore, .file = kFileCoreModel},
    {.code = EntityType::FortressPodFirst, .file = kFilePodModels[0]},
    {.code = EntityType::FortressPodFirst + 1, .file = kFilePodModels[1]},
    {.code = EntityType::FortressPodFirst + 2, .file = kFilePodModels[2]},
    {.code = EntityType::FortressPodFirst + 3, .file = kFilePodModels[3]},
    {.code = EntityType::FortressPodFirst + 4, .file = kFilePodModels[4]},
    {.code = EntityType::FortressPodLast, .file = kFilePodModels[5]},
    // Small enemies; the wingman is a grunt model.
    {.code = EntityType::Grunt, .file = kFileGruntModel},
    {.code = EntityType::Scout, .file = kFileScoutModel},
    {.code = EntityType::Leader, .file = kFileLeaderModel},
    {.code = EntityType::GruntB, .file = kFileGruntBModel},
    {.code = EntityType::GruntC, .file = kFileGruntCModel},
    {.code = EntityType::Wingman, .file = kFileGruntModel},
    // Bosses.
    BossModelRow(EntityType::BossFirst),
    BossModelRow(EntityType::BossFirst + 1),
    BossModelRow(EntityType::BossLast),
    // The melon-pan boss.
    {.code = EntityType::MelonPanBoss, .file = kFileMelonPanBossModel, .blend = true, .fullBright = true},
});

}  // namespace

void EnsureEntityModel(int object, int type, const Entity& entity) {
  if (!IsObjectShown(object)) {
    SetObjectShown(object);
  }
  if (HasObject(object)) {
    return;
  }
  if (type < 0 || type >= EntityType::Count || kEntityModels[type].file == nullptr) {
    return;
  }
  const EntityModel& model = kEntityModels[type];
  LoadObjectFile(model.file, object);
  if (model.blend) {
    SetObjectBlendMode(object, kBlendAlpha);
  }
  if (model.fullBright) {
    SetObjectLighting(object, kLightingOff);
  }
  if (model.jumpWhenTransformed && entity.transformed) {
    JumpObjectToFrame(object, kTransformedBossFrame);
  }
  SetObjectAngles(object, kModelPitch, kModelYaw, kModelRoll);
}
