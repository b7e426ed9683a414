#pragma once
// The parental gate in front of every link out of the game. It asks for a five-digit number
// written out in words ("forty-seven thousand, two hundred and eighteen"), under a grown-up sign:
// a parent reads it and taps five keys; a child who cannot read it can only guess, one chance in
// ninety thousand a try. A wrong answer locks the keys for a while, longer each time in a row, and
// then brings a new number. The lock outlasts closing the gate, so closing and reopening does not
// skip it.
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace salon {

namespace overlay {
struct Textures;
}

class ParentalGate {
 public:
  static constexpr int kDigits = 5;
  static constexpr double kFirstLock = 5;     // seconds after a first wrong answer
  static constexpr double kLongestLock = 60;  // the lock doubles with each wrong answer in a row, up to this

  enum class Key { None, Cancel, Digit };
  struct Hit {
    Key key = Key::None;
    int digit = -1;
    bool operator==(const Hit&) const = default;
  };
  enum class Answer { Incomplete, Right, Wrong };

  explicit ParentalGate(uint64_t seed);
  ~ParentalGate();

  // Its nodes under `parent` (needs the director, for the game's font). Hidden until opened.
  void build(engine::Node* parent, const overlay::Textures& t);

  // Shown with nothing typed. The number stays until it is answered.
  void open(double now);
  void close();
  bool isOpen() const { return open_; }

  // What a touch at `p` (design points) lands on. The digit keys do not answer while locked.
  Hit hitAt(engine::Vec2 p, double now) const;
  // A digit key released; the answer is judged when the last digit is in.
  Answer type(int digit, double now);

  // Follows the clock: ends a lock with a new number, redraws, shows the pressed key.
  void refresh(double now, Hit pressed);

  int number() const { return number_; }
  std::string words() const;
  bool locked(double now) const { return now < lockedUntil_; }
  double lockedUntil() const { return lockedUntil_; }
  const std::vector<int>& typed() const { return typed_; }
  // The number in words on screen (hidden while locked).
  const engine::Label* wordsLabel() const { return wordsLabel_; }
  // Centres of the keys, in design points.
  static engine::Vec2 digitKey(int digit);
  static engine::Vec2 cancelKey();
  static float keySize();

 private:
  void newNumber();
  void showWords();

  std::mt19937 random_;
  bool open_ = false;
  int number_ = 0;
  std::vector<int> typed_;
  double lockedUntil_ = 0;
  double lockedFor_ = 1;
  int wrongInARow_ = 0;
  bool renewAfterLock_ = false;

  engine::Node* root_ = nullptr;
  engine::Node* cancel_ = nullptr;
  engine::Node* pad_ = nullptr;
  std::vector<engine::Node*> keys_;
  engine::Label* prompt_ = nullptr;
  engine::Label* wordsLabel_ = nullptr;
  engine::Node* waitBar_ = nullptr;
  engine::Node* waitFill_ = nullptr;
  float waitWidth_ = 1;
  engine::Label* lockedPrompt_ = nullptr;
  std::array<std::array<engine::Label*, 10>, kDigits> typedLabels_{};
  std::vector<int> shownTyped_ = {-1};  // what the boxes show; none of them at first
};

}  // namespace salon
