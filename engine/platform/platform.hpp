#pragma once
// What the game asks of the system it runs on: which system it is, its
// language, environment, launch parameters, date and time, the console pause
// and the console services (save container, user account, trophies,
// activities, controller applet, store page, Android host).
//
// Desktop Linux is the real platform. The consoles and Android are
// stand-ins that answer as those systems do: the save container is a folder
// of files whose replies arrive a few frames later, trophies and other
// service calls are recorded in the journal. A service the system does not
// have answers "no" (-1 or false) and says so once in the log.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/platform/delayed_replies.hpp"
#include "engine/platform/platform_config.hpp"
#include "engine/platform/platform_journal.hpp"
#include "engine/platform/platform_kind.hpp"

namespace engine {

// A moment as the game reads it; every field a whole number.
struct DateTime {
  double year, month, day;  // month 1..12, day 1..31
  double hour, minute, second;
  double weekday;  // 0 Sunday .. 6 Saturday
};
DateTime dateTimeOf(std::chrono::system_clock::time_point t, bool utc = false);

// The services a system offers.
enum class PlatformService { SaveContainer, UserAccount, Trophies, Activities, ControllerApplet, AndroidHost, SystemPause };

// Id of the reply that answers a request for the trophies' unlock state.
inline constexpr double kTrophyStateReplyId = 103;

class Platform {
 public:
  explicit Platform(PlatformConfig config);
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  virtual PlatformKind kind() const = 0;
  virtual OsType osType() const = 0;
  // "en" or "ja".
  virtual std::string language() const = 0;
  bool supports(PlatformService service) const;

  std::optional<std::string> env(const std::string& name) const;
  const std::vector<std::string>& launchParameters() const { return config_.launchParameters; }
  // Parameters after the program itself; parameter 0 is the program.
  int parameterCount() const;
  std::string parameterString(int index) const;
  std::chrono::system_clock::time_point now() const;
  DateTime localNow() const { return dateTimeOf(now()); }
  // A system setting by name, as the console reports it.
  std::optional<double> systemInfo(const std::string& key) const;

  bool systemPaused() const { return paused_; }
  // Stand-ins only: the console's pause, for tests and scripted runs.
  void setSystemPaused(bool paused);

  // Save container (consoles). Returns the request id, or -1 when refused.
  // The reply is a SaveLoad event {"id", "status" 1|0, "error", "text"}.
  // Every request is journalled with its options; a save larger than a
  // slot size that the options give fails as the console's would.
  double containerLoadAsync(const std::string& name, const ContainerRequestOptions& options = {});
  double containerSaveAsync(const std::string& name, const std::string& text,
                            const ContainerRequestOptions& options = {});
  // The next container request fails with "not_found", "read_failed" or
  // "write_failed".
  bool injectContainerFailure(const std::string& error);
  bool commitSaveData();

  // User account (Switch).
  double openUserAccount();
  double currentUserId() const { return userId_; }
  // Opens the account a launcher handed over; false for no account (< 0).
  bool userAccountFromLaunch(double userId);

  // Trophies (PlayStation) and activities (PlayStation 5).
  bool trophySetup(double pad);
  // Replies with a Social event {"id": kTrophyStateReplyId, "succeeded",
  // "trophy_data_unlocked_<i>"}.
  double trophyRequestUnlockState(double pad);
  bool trophyUnlock(double id);
  bool trophyUnlocked(double id) const;
  bool postActivity(const std::string& type, const ValueMap& data, double pad);

  // Controller applet (Switch). The reply is a Dialog event {"id",
  // "status" 1|0, "selected_pad"}.
  double showControllerApplet();
  void setControllerSupport(bool singlePlayerOnly, double styleMask);
  void setControllerAppletResult(bool chosen, double pad);

  void openStorePage(const std::string& product);

  // Android host: the folder of the game's files, ending in "/"; "" elsewhere.
  std::string androidFilesDirectory();
  void endApplication();

  // Chapter switch. This build ships one chapter, so nothing is started:
  // the request is logged and recorded.
  void startDataPackage(const std::string& path, const std::string& parameters);

  // Once per frame: posts the replies that fall due.
  void update();

  const PlatformJournal& journal() const { return journal_; }
  long frame() const { return frame_; }

 protected:
  const PlatformConfig& config() const { return config_; }
  // The language override of the config, if it is a valid one.
  std::optional<std::string> languageOverride() const;

 private:
  bool require(PlatformService service, const char* what) const;
  double newRequest();
  void replyLater(std::function<AsyncEvent()> make);
  double containerRequest(const std::string& name, bool save, const ContainerRequestOptions& options,
                          std::function<AsyncEvent(double id, std::string failure)> work);

  PlatformConfig config_;
  PlatformJournal journal_;
  DelayedReplies replies_;
  long frame_ = 0;
  double nextRequestId_ = 1;
  bool paused_ = false;
  std::string injectedFailure_;
  double userId_ = -1;
  std::vector<double> trophies_;
  bool appletChosen_ = true;
  double appletPad_ = 0;
};

// Makes the platform of `kind`.
std::unique_ptr<Platform> makePlatform(PlatformKind kind, PlatformConfig config);

}  // namespace engine
