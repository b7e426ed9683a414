#pragma once
// The one door to the host application: every ad and host service is a static Java method
// looked up by class, name and JNI signature. Three hosts stand behind it: JNI on Android, the
// desktop host (ads simulated, links out behind a parental gate) and a recording host for tests.
#include <string>
#include <string_view>

namespace salon {

// Java classes of our host app (JNI form: slashes, no ".class").
namespace host_class {
// The ad SDK bridge: banners, interstitial, rewarded video, icon ad, more apps.
inline constexpr const char* kAdBridge = "com/salon/host/AdBridge";
// The host activity: rating prompt, app-open ad, video sponsor page.
inline constexpr const char* kActivity = "com/salon/host/SalonActivity";
// Native ads.
inline constexpr const char* kNativeAds = "com/salon/host/NativeAds";
// The rewarded-ad class; it calls our exported natives (see reward_callbacks.h).
inline constexpr const char* kRewardAds = "com/salon/host/RewardAds";
}  // namespace host_class

// The four JNI signatures the bridge uses.
namespace host_sig {
inline constexpr const char* kString = "()Ljava/lang/String;";
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kVoidInt = "(I)V";
inline constexpr const char* kVoidInts = "(IIII)V";
}  // namespace host_sig

// Calls into the host. A method the host cannot find does nothing; a query then answers "".
// Calls come from the main thread.
class Host {
 public:
  virtual ~Host() = default;
  virtual std::string callString(const char* cls, const char* method, const char* sig) = 0;
  virtual void callVoid(const char* cls, const char* method, const char* sig) = 0;
  virtual void callVoidInt(const char* cls, const char* method, const char* sig, int a) = 0;
  virtual void callVoidInts(const char* cls, const char* method, const char* sig, int a, int b, int c, int d) = 0;
};

// The process-wide host. With none set every bridge call does nothing and queries answer false/0.
// Set it once at start-up, before the first scene; the host must outlive its use.
void setHost(Host* host);
Host* host();

// The exported name of a native method under the JNI rule: "Java_", the class path with '/' as
// '_', '_', the method. Only names without '_', '$' or non-ASCII are handled (ours are such).
constexpr bool isJniExportName(std::string_view symbol, std::string_view cls, std::string_view method) {
  constexpr std::string_view prefix = "Java_";
  if (symbol.size() != prefix.size() + cls.size() + 1 + method.size()) return false;
  if (symbol.substr(0, prefix.size()) != prefix) return false;
  for (size_t i = 0; i < cls.size(); ++i) {
    char want = cls[i] == '/' ? '_' : cls[i];
    if (cls[i] == '_' || symbol[prefix.size() + i] != want) return false;
  }
  if (symbol[prefix.size() + cls.size()] != '_') return false;
  return symbol.substr(prefix.size() + cls.size() + 1) == method && method.find('_') == std::string_view::npos;
}

}  // namespace salon
