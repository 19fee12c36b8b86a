/*
 * Lays pages in a row inside one container and turns them by sliding that container. A touch that
 * starts inside the view goes through onDrag(), which shifts the container with the finger, and
 * then onRelease(), which picks the page and runs a short move to its resting place. The current
 * index ties this together: it fixes where the container rests and which dot is coloured. init()
 * builds the children that the other methods use unchecked, so it has to come first.
 */
#include "engine/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/actions/MoveActions.h"

namespace eng {

namespace {
// Below this the finger is still tapping; a swipe must cover this share of the width to turn.
constexpr float kDragStart = 10.0f;
constexpr float kTurnShare = 0.15f;
constexpr float kSettleSeconds = 0.15f;
constexpr int kSettleTag = 0x5047;
constexpr float kDotSize = 10.0f, kDotGap = 20.0f, kDotsY = 30.0f;
}  // namespace

/// The row of dots: grey ones, and the current page's in the selected colour.
class PageView::Indicator : public Node {
 public:
  // Set by init() before anything is drawn; draw() reads the page count and index through it each
  // time, so adding or turning a page needs no notice here.
  PageView* view = nullptr;
  Color3 selected{0, 255, 0};

  void draw(Renderer& renderer, const Affine& transform, float opacity) override {
    size_t count = view->pageCount();
    std::vector<Quad> dots(count);
    // Centres the row on the node: three dots give left = -20 and centres at -20, 0 and 20. With
    // no pages the loop is skipped and this value goes unused.
    float left = -kDotGap * float(count - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
      Color3 c = int(i) == view->currentPageIndex() ? selected : Color3{150, 150, 150};
      float alpha = opacity;
      float cx = left + kDotGap * float(i), h = kDotSize / 2;
      Vec2 corners[4] = {{cx - h, -h}, {cx + h, -h}, {cx - h, h}, {cx + h, h}};
      for (int k = 0; k < 4; ++k) {
        Vec2 p = transform.apply(corners[k]);
        dots[i].corner[k] = {p.x,
                             p.y,
                             0,
                             0,
                             uint8_t(c.r * alpha),
                             uint8_t(c.g * alpha),
                             uint8_t(c.b * alpha),
                             uint8_t(255 * alpha)};
      }
    }
    if (count) renderer.drawQuads(nullptr, BlendFunc::normal(), dots.data(), dots.size());
  }
};

PageView* PageView::create(Size size) { return createAutoreleased<PageView>(size); }

bool PageView::init(Size size) {
  setContentSize(size);
  setAnchorPoint({0, 0});
  container_ = Node::create();
  addChild(container_, 0);
  indicator_ = createAutoreleased<Indicator>();
  indicator_->view = this;
  indicator_->setPosition(size.width / 2, kDotsY);
  indicator_->setVisible(false);
  addChild(indicator_, 1);
  touchCatcher_ = Node::create();
  addChild(touchCatcher_, 2);

  auto* listener = TouchListener::create();
  listener->onTouchBegan = [this](Touch* touch, Event*) {
    // Touch starts out disabled, so swiping does nothing until setTouchEnabled(true).
    if (!touchEnabled_ || !isVisible() || pages_.empty()) return false;
    Vec2 local = convertToNodeSpace(touch->location());
    if (!Rect{{0, 0}, contentSize()}.contains(local)) return false;
    dragging_ = false;
    // A settle still running would move the container against the finger.
    container_->stopActionByTag(kSettleTag);
    return true;
  };
  listener->onTouchMoved = [this](Touch* touch, Event*) {
    // Passes the whole distance since the touch began, not the last step, so each position is
    // worked out afresh and no error builds up.
    onDrag(touch->location().x - touch->startLocation().x);
  };
  listener->onTouchEnded = [this](Touch* touch, Event*) {
    onRelease(touch->location().x - touch->startLocation().x);
  };
  // A distance of 0 is short of a turn, so a cancelled swipe slides back to the current page.
  listener->onTouchCancelled = [this](Touch*, Event*) { onRelease(0); };
  director().eventDispatcher().addListener(listener, touchCatcher_);
  return true;
}

bool PageView::setBackGroundImage(const std::string& file) {
  Sprite* picture = Sprite::createWithFile(file);
  if (!picture) return false;
  Size size = contentSize(), own = picture->contentSize();
  picture->setPosition(size.width / 2, size.height / 2);
  // The larger ratio covers both sides: a 200x100 picture in a 400x300 view has ratios 2 and 3,
  // and at 3 it becomes 600x300.
  if (own.width > 0 && own.height > 0)
    picture->setScale(std::max(size.width / own.width, size.height / own.height));
  addChild(picture, -1);
  return true;
}

void PageView::setIndicatorEnabled(bool enabled) { indicator_->setVisible(enabled); }

void PageView::setIndicatorSelectedIndexColor(Color3 color) { indicator_->selected = color; }

void PageView::addPage(Node* page) {
  if (!page) return;
  page->setPosition(contentSize().width * float(pages_.size()), 0);
  container_->addChild(page);
  pages_.push_back(page);
}

void PageView::setCurrentPageIndex(int index) {
  // Clamping to an upper bound of -1 would be undefined, so an empty view returns first.
  if (pages_.empty()) return;
  current_ = std::clamp(index, 0, int(pages_.size()) - 1);
  container_->stopActionByTag(kSettleTag);
  showOffset(0);
}

void PageView::showOffset(float dx) {
  // With width 400 and page 2 current the container rests at -800; a drag of 30 puts it at -770.
  container_->setPosition(-contentSize().width * float(current_) + dx, 0);
}

void PageView::onDrag(float dx) {
  // The threshold only guards the start: once dragging, the page follows the finger even back to
  // where it began.
  if (!dragging_ && std::fabs(dx) < kDragStart) return;
  if (!dragging_) {
    dragging_ = true;
    // The finger is swiping, not pressing: the buttons it started on must not click.
    container_->walkInDrawOrder([](Node* node) {
      if (auto* button = dynamic_cast<Button*>(node)) button->cancelClick();
    });
  }
  showOffset(dx);
}

void PageView::onRelease(float dx) {
  if (!dragging_) return;
  dragging_ = false;
  float turn = contentSize().width * kTurnShare;
  // At width 400 a turn takes 60: -60 moves on one page, -59 settles back. The index changes
  // before the slide starts, so the dots mark the new page at once, and on the first or last page
  // an outward swipe just slides back.
  if (dx <= -turn) current_ = std::min(current_ + 1, int(pages_.size()) - 1);
  if (dx >= turn) current_ = std::max(current_ - 1, 0);
  Action* settle = MoveTo::create(kSettleSeconds, {-contentSize().width * float(current_), 0});
  settle->setTag(kSettleTag);
  container_->runAction(settle);
}

}  // namespace eng
