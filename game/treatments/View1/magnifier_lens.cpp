// What the examination's magnifier shows: its lens is clear glass, and inside it the face under
// the lens appears larger. The lens holds a clipped copy of the face, eyes and lid clips, scaled
// up about the lens centre; every frame the copy follows the magnifier and the face's own looks
// (a plucked eye's second look), so what the child sees in the glass is what lies under it.
#include <cmath>

#include "engine/clipping_node.h"
#include "game/treatments/View1/View1.h"

using namespace eng;

namespace {

// In the magnifier picture's own space (200 x 400, lens 91 points above the centre).
constexpr Vec2 kLensCentre{100, 291};
// A little over the clear glass's radius (72): the rim ring covers what the stencil's steps
// leave outside the glass, and no part of the glass is left out.
constexpr float kStencilRadius = 74;
constexpr float kStencilStep = 4;

}  // namespace

void View1::buildMagnifierLens() {
  Ref<ClippingNode> clip = ClippingNode::create();
  for (float y = -kStencilRadius; y < kStencilRadius; y += kStencilStep) {
    float mid = y + kStencilStep / 2;
    float half = std::sqrt(std::max(0.0f, kStencilRadius * kStencilRadius - mid * mid));
    clip->addStencilRect(Rect(kLensCentre.x - half, kLensCentre.y + y, 2 * half, kStencilStep));
  }
  // Drawn before the magnifier itself, so its rim and glass lie over the view.
  magnifierInHand->addChild(clip, -1);
  lensView = clip.get();

  // The chain from the magnifier's space back to the layer's, zoomed about the lens centre:
  // undo the magnifier's turn and place, then zoom about the centre.
  Ref<Node> unturn = Node::create();
  Ref<Node> unplace = Node::create();
  Ref<Node> zoom = Node::create();
  Ref<Node> face = Node::create();
  clip->addChild(unturn);
  unturn->addChild(unplace);
  unplace->addChild(zoom);
  zoom->addChild(face);
  zoom->setScale(kLensZoom);
  lensFace_ = face.get();

  std::vector<const Sprite*> shown = {character, eyeDetail};
  for (auto& e : eyes)
    for (const Sprite* part : {e.back, e.white, e.ball, e.red1, e.red2}) shown.push_back(part);
  shown.push_back(plucker[0]);
  shown.push_back(plucker[1]);
  for (const Sprite* s : shown) {
    Ref<Sprite> copy = Sprite::create();
    face->addChild(copy);
    lensCopies_.push_back({s, copy.get()});
  }
  lensView->scheduleUpdate([this](float) { updateMagnifierLens(); });
  updateMagnifierLens();
}

void View1::updateMagnifierLens() {
  // Off screen on its tray spot: nothing to show.
  bool inHand = magnifierInHand->positionX() < 10000;
  lensView->setVisible(inHand);
  if (!inHand) return;
  Node* unturn = lensView->children().front().get();
  Node* unplace = unturn->children().front().get();
  Node* zoom = unplace->children().front().get();
  unturn->setPosition(magnifierInHand->anchorPointInPoints());
  unturn->setRotation(-magnifierInHand->rotation());
  unplace->setPosition(magnifierInHand->position() * -1.0f);
  Vec2 centre = magnifierInHand->nodeToParentTransform().apply(kLensCentre);
  zoom->setPosition(centre);
  lensFace_->setPosition(centre * -1.0f);
  for (auto& [from, copy] : lensCopies_) {
    if (copy->fileName() != from->fileName()) copy->setTexture(from->fileName());
    copy->setPosition(from->position());
    copy->setAnchorPoint(from->anchorPoint());
    copy->setScale(from->scaleX(), from->scaleY());
    copy->setRotation(from->rotation());
    copy->setFlipX(from->isFlipX());
    copy->setOpacity(from->opacity());
    copy->setVisible(from->isVisible());
  }
}
