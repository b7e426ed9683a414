#pragma once
// The desktop platform: flags, an SDL2 window with GL ES 2.0, SDL_mixer sound, and the frame
// loop that feeds the director input and time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/geometry.h"

namespace engine {

struct DesktopOptions {
  int width = 0, height = 0;  // window size in screen points; 0: a portrait 3:4 window fitted to the screen
  bool fullscreen = false;
  // Chosen by --fit; unset: the game's own choice (setDesignResolution).
  std::optional<FitPolicy> fit;
  Color4F bars{0, 0, 0, 1};  // around a show-all design
  bool mute = false;
  std::string dataDir;      // where the store lives; empty: the user's data folder
  std::string resourceDir;  // where the game's files are; empty: $SALON_RES_DIR, else ./res
  std::string title;        // empty: the program's name
  std::string appName;      // names the default data folder; empty: the program's name
  std::optional<uint64_t> seed;
  // With a path: run `screenshotAt` seconds of game time in fixed 1/60 s steps, as fast as
  // possible, write that frame as PNG and exit.
  std::string screenshotPath;
  double screenshotAt = 0;
  bool help = false;
  // Exit after the first frame is on the screen, printing how long it took to get there.
  bool firstFrameOnly = false;
  // Called when the app goes to the background / comes back. Unset: the frame loop is simply
  // stopped and restarted.
  std::function<void()> onBackground;
  std::function<void()> onForeground;
};

// Reads the flags the platform knows; anything else is passed back in `unknown` (with its
// position kept) for the game to handle. False with a message on a malformed value.
bool parseDesktopFlags(int argc, char** argv, DesktopOptions& opts, std::string& error,
                       std::vector<std::string>& unknown);
const char* desktopUsage();

// Opens the window and runs the game until it ends or the window closes. `onLaunched` runs
// once with the director ready (renderer, sound, store attached); the game sets its design
// resolution and runs its first scene there. Returns the process exit status.
int runDesktop(const DesktopOptions& opts, std::function<void(Director&)> onLaunched);

// The same loop, one frame per call, for hosts that drive frames themselves.
class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;
  // False (with the reason) when there is no display or no GL.
  bool start(const DesktopOptions& opts, std::function<void(Director&)> onLaunched, std::string& error);
  // One frame: events, update, draw, present. False once the game should quit.
  bool frame();
  // Screenshot mode's whole run; returns the exit status.
  int runScreenshot();
  Director& director();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
