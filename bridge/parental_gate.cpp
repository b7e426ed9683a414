#include "bridge/parental_gate.h"

#include <algorithm>
#include <cmath>

#include "bridge/number_words.h"
#include "bridge/overlay_art.h"
#include "engine/label.h"
#include "engine/node.h"

namespace salon {

using engine::Color3B;
using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using overlay::shape;

namespace {

using overlay::kLilac, overlay::kPink, overlay::kPlum;

// Every key is more than 100 points across; the pad fills the lower half of the panel.
constexpr float kPadX0 = 234, kPadDX = 150, kPadY0 = 520, kPadDY = 125, kKey = 116;
constexpr Vec2 kCancelAt{650, 900};
constexpr float kCancelSize = 110;
constexpr float kTypedY = 652, kTypedDX = 96;
const char* const kFont = "arial.ttf";

Rect squareAt(Vec2 centre, float size) { return {centre.x - size / 2, centre.y - size / 2, size, size}; }

std::unique_ptr<Label> text(const std::string& s, float size, Vec2 at, Color3B color) {
  auto l = Label::createWithTTF(s, kFont, size, engine::TextHAlignment::Center);
  l->setPosition(at);
  l->setColor(color);
  return l;
}

}  // namespace

ParentalGate::ParentalGate(uint64_t seed) : random_(uint32_t(seed)) {}
ParentalGate::~ParentalGate() = default;

Vec2 ParentalGate::digitKey(int digit) {
  int col = digit == 0 ? 1 : (digit - 1) % 3, row = digit == 0 ? 3 : (digit - 1) / 3;
  return {kPadX0 + kPadDX * float(col), kPadY0 - kPadDY * float(row)};
}
Vec2 ParentalGate::cancelKey() { return kCancelAt; }
float ParentalGate::keySize() { return kKey; }

void ParentalGate::newNumber() {
  std::uniform_int_distribution<int> pick(10000, 99999);
  number_ = pick(random_);
  showWords();
}

void ParentalGate::showWords() {
  if (!wordsLabel_ || number_ == 0) return;
  // The thousands on one line and the rest on the next, so the words stay large.
  std::string w = words();
  if (size_t at = w.find("thousand"); at != std::string::npos && at + 8 < w.size()) {
    size_t cut = at + 8 + (w[at + 8] == ',' ? 1 : 0);
    w = w.substr(0, cut) + "\n" + w.substr(cut + 1);
  }
  wordsLabel_->setString(w);
}

std::string ParentalGate::words() const { return numberInWords(number_); }

void ParentalGate::open(double now) {
  open_ = true;
  typed_.clear();
  // A number stays until it is answered; after a wrong answer the next comes when the lock ends.
  if (number_ == 0 && !locked(now)) newNumber();
}

void ParentalGate::close() {
  open_ = false;
  typed_.clear();
}

ParentalGate::Hit ParentalGate::hitAt(Vec2 p, double now) const {
  // Hit tests use the layout, not the drawn scale, so a key shrunk while pressed still takes
  // its release at the edge.
  if (squareAt(kCancelAt, kCancelSize).containsPoint(p)) return {Key::Cancel};
  if (locked(now)) return {};
  for (int d = 0; d < 10; ++d)
    if (squareAt(digitKey(d), kKey).containsPoint(p)) return {Key::Digit, d};
  return {};
}

ParentalGate::Answer ParentalGate::type(int digit, double now) {
  if (locked(now) || digit < 0 || digit > 9) return Answer::Incomplete;
  typed_.push_back(digit);
  if (int(typed_.size()) < kDigits) return Answer::Incomplete;
  int entered = 0;
  for (int d : typed_) entered = entered * 10 + d;
  typed_.clear();
  if (entered == number_) {
    wrongInARow_ = 0;
    newNumber();  // never the same twice, for someone who watched
    return Answer::Right;
  }
  // Each guess in a row costs twice the wait of the one before, so guessing gets nowhere.
  double wait = std::min(kFirstLock * std::pow(2.0, wrongInARow_), kLongestLock);
  ++wrongInARow_;
  lockedUntil_ = now + wait;
  lockedFor_ = wait;
  renewAfterLock_ = true;
  return Answer::Wrong;
}

void ParentalGate::build(Node* parent, const overlay::Textures& t) {
  auto root = std::make_unique<Node>();
  root->setContentSize({768, 1024});
  root_ = parent->add(std::move(root), 20);
  root_->add(shape(t.solid, {384, 512}, {768, 1024}, kPlum, 210));
  overlay::panel(root_, t, {384, 512}, {680, 920}, kLilac, kPlum);

  // The grown-up sign and its words, so a parent sees at once that this is for them.
  root_->add(overlay::grownUpSign(t, {132, 900}, 104, kPlum));
  root_->add(text("For grown-ups", 46, {372, 900}, kPlum));
  cancel_ = root_->add(overlay::closeButton(t, kCancelAt, kCancelSize));

  // Texts that come and go are drawn once and shown or hidden, not redrawn.
  prompt_ = root_->add(text("Please enter this number:", 32, {384, 832}, kPlum));
  lockedPrompt_ = root_->add(text("Not quite. A new number soon:", 32, {384, 832}, kPlum));
  wordsLabel_ = root_->add(text("", 38, {384, 758}, {40, 20, 60}));
  // While locked, a bar runs down in place of the words: how long is left, without a number to read.
  waitBar_ = root_->add(std::make_unique<Node>());
  waitBar_->add(shape(t.solid, {384, 758}, {512, 38}, kPlum));
  waitFill_ = waitBar_->add(shape(t.solid, {134, 758}, {500, 26}, kPink));
  waitFill_->setAnchorPoint({0, 0.5f});
  waitWidth_ = 500.0f / float(t.solid->width());
  for (int i = 0; i < kDigits; ++i) {
    Vec2 at(384 + kTypedDX * float(i - kDigits / 2), kTypedY);
    overlay::panel(root_, t, at, {78, 88}, engine::kWhite3B, kPlum);
    for (int d = 0; d < 10; ++d) typedLabels_[size_t(i)][size_t(d)] = root_->add(text(std::to_string(d), 56, at, kPlum));
  }

  auto pad = std::make_unique<Node>();
  pad->setContentSize({768, 1024});
  pad->setCascadeOpacityEnabled(true);
  pad_ = root_->add(std::move(pad));
  for (int d = 0; d < 10; ++d) {
    auto key = std::make_unique<Node>();
    key->setAnchorPoint({0.5f, 0.5f});
    key->setContentSize({kKey, kKey});
    key->setCascadeOpacityEnabled(true);
    key->setPosition(digitKey(d));
    Vec2 mid(kKey / 2, kKey / 2);
    overlay::panel(key.get(), t, mid, {kKey - 12, kKey - 12}, kPink, kPlum);
    key->add(text(std::to_string(d), 64, mid, engine::kWhite3B));
    keys_.push_back(pad_->add(std::move(key)));
  }
  root_->setVisible(false);
  showWords();
}

void ParentalGate::refresh(double now, Hit pressed) {
  if (open_ && renewAfterLock_ && !locked(now)) {
    renewAfterLock_ = false;
    newNumber();
  }
  if (!root_) return;
  root_->setVisible(open_);
  if (!open_) return;
  bool isLocked = locked(now);
  waitBar_->setVisible(isLocked);
  wordsLabel_->setVisible(!isLocked);
  prompt_->setVisible(!isLocked);
  lockedPrompt_->setVisible(isLocked);
  if (isLocked) {
    waitFill_->setScaleX(waitWidth_ * float((lockedUntil_ - now) / lockedFor_));
  }
  if (typed_ != shownTyped_) {
    shownTyped_ = typed_;
    for (size_t i = 0; i < typedLabels_.size(); ++i)
      for (int d = 0; d < 10; ++d) typedLabels_[i][size_t(d)]->setVisible(i < typed_.size() && typed_[i] == d);
  }
  pad_->setOpacity(isLocked ? 90 : 255);
  for (int d = 0; d < 10; ++d) {
    bool down = pressed == Hit{Key::Digit, d};
    keys_[size_t(d)]->setScale(down ? 0.92f : 1.0f);
  }
  cancel_->setScale(pressed.key == Key::Cancel ? 0.92f : 1.0f);
}

}  // namespace salon
