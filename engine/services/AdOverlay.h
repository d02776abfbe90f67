#pragma once
// The test networks' adverts as the player sees them: a full-screen advert over
// everything (it takes every click while it shows) and the banners, built from the
// engine's widgets on one object that outlives scene changes.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Text;
class Image;
class Button;

class AdOverlay : public Component {
  VORNAL_COMPONENT(AdOverlay)
 public:
  void Awake() override;
  void Update() override;
  // Makes the overlay when there is none.
  static void Ensure();

 private:
  struct Art {
    GameObject* root = nullptr;
    std::vector<GameObject*> shapes;
  };
  struct BannerNode {
    GameObject* root = nullptr;
    Image* back = nullptr;
    Image* stripe = nullptr;
    Text* headline = nullptr;
    Text* action = nullptr;
    Art art;
    int promotion = -1;
    bool roomy = false;  // wide enough for the tagline beside the headline
  };
  void BuildFullScreen();
  BannerNode BuildBanner();
  void ShowFullScreen();
  void ShowBanners();
  void FillArt(Art& art, int promotion);

  GameObject* full_ = nullptr;
  GameObject* bannerCanvas_ = nullptr;
  Image* sky_ = nullptr;
  Image* glow_ = nullptr;
  Art art_;
  Text* headline_ = nullptr;
  Text* tagline_ = nullptr;
  Text* actionText_ = nullptr;
  Image* actionBack_ = nullptr;
  Text* badge_ = nullptr;
  Text* timer_ = nullptr;
  GameObject* closeButton_ = nullptr;
  GameObject* progress_ = nullptr;
  Image* progressFill_ = nullptr;
  Text* progressText_ = nullptr;
  int shownPromotion_ = -2;
  std::vector<BannerNode> banners_;
};

}  // namespace engine
