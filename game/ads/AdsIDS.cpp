/*
 * Reads the advert identifiers from a JSON asset into a fresh AdsIDS and publishes it as the
 * shared instance. A missing file, broken JSON or a top level that is not an object ends the load
 * with a warning, a cleared instance and a null result, which AdsManager takes as adverts off. A
 * problem in a single field costs only that field.
 */
#include "game/ads/AdsIDS.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace game {

std::shared_ptr<AdsIDS> AdsIDS::instance;

std::shared_ptr<AdsIDS> AdsIDS::Load() {
  auto file = engine::Content::Resolve(std::string("ads/") + databaseName + ".json");
  std::ifstream in(file);
  if (!in) {
    engine::Log::Warnf("{}: no such asset; adverts are off", engine::Content::Shown(file));
    // Clearing here keeps an asset from an earlier Load from staying in effect after a failed one.
    instance.reset();
    return nullptr;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    engine::Log::Warnf("{}: not JSON ({}); adverts are off", engine::Content::Shown(file), e.what());
    instance.reset();
    return nullptr;
  }
  if (!j.is_object()) {
    engine::Log::Warnf("{}: expected an object of fields; adverts are off", engine::Content::Shown(file));
    instance.reset();
    return nullptr;
  }
  auto ids = std::make_shared<AdsIDS>();
  // The two tables map each JSON key to the member it fills, so a new field needs an entry here or
  // it is reported as unknown. The pointers stay valid because ids owns the object for the whole
  // loop.
  std::map<std::string, bool*> flags = {{"TestAds", &ids->TestAds},
                                        {"OpenApp", &ids->OpenApp},
                                        {"AdmobSingelInterstialRequest", &ids->AdmobSingelInterstialRequest}};
  std::map<std::string, std::string*> texts = {
      {"admobAapID", &ids->admobAapID},
      {"admobBannerID", &ids->admobBannerID},
      {"admobBigBannerID", &ids->admobBigBannerID},
      {"admobAdeptiveBannerID", &ids->admobAdeptiveBannerID},
      {"admobIntertestialID", &ids->admobIntertestialID},
      {"admobStaticIntertestialID", &ids->admobStaticIntertestialID},
      {"admobRewadedAdId", &ids->admobRewadedAdId},
      {"appOpenID", &ids->appOpenID},
      {"UnityAdsID", &ids->UnityAdsID},
      {"InterstialPlaceMentID", &ids->InterstialPlaceMentID},
      {"RewardedPlacementId", &ids->RewardedPlacementId},
      {"placementIdBanner", &ids->placementIdBanner},
  };
  // A field of the wrong type keeps its default; the rest of the asset still counts.
  for (auto& [key, value] : j.items()) {
    std::string where = engine::Content::Shown(file) + ": " + key;
    if (auto f = flags.find(key); f != flags.end()) {
      if (value.is_boolean())
        *f->second = value.get<bool>();
      else
        engine::Log::Warnf("{} must be true or false; kept {}", where, *f->second);
    } else if (auto t = texts.find(key); t != texts.end()) {
      if (value.is_string())
        *t->second = value.get<std::string>();
      else
        engine::Log::Warnf("{} must be a text; kept \"{}\"", where, *t->second);
    } else {
      engine::Log::Warnf("{}: no such field; ignored", where);
    }
  }
  // Published only once the fields are read, so instance does not expose a half-filled asset.
  instance = ids;
  return ids;
}

}  // namespace game
