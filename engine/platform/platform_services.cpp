// The console services other than the save container: user account,
// trophies, activities, the controller applet, the store page, the Android
// host and the chapter switch.
#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

// Answers -1 when require turns the service down, and then leaves the current user and the journal
// as they were.
double Platform::openUserAccount() {
  if (!require(PlatformService::UserAccount, "the user account")) return -1;
  // The stand-in's player always picks the configured account.
  userId_ = config_.switchUserId;
  ++journal_.userAccountsOpened;
  return userId_;
}

bool Platform::userAccountFromLaunch(double userId) {
  if (!require(PlatformService::UserAccount, "the user account")) return false;
  // Written as a negated test so that NaN is refused along with negative ids; a plain "userId < 0"
  // would let NaN through.
  if (!(userId >= 0)) return false;
  userId_ = userId;
  ++journal_.userAccountsOpened;
  return true;
}

bool Platform::trophySetup(double pad) {
  if (!require(PlatformService::Trophies, "trophies")) return false;
  journal_.trophyPad = pad;
  return true;
}

double Platform::trophyRequestUnlockState(double pad) {
  if (!require(PlatformService::Trophies, "trophies")) return -1;
  journal_.trophyPad = pad;
  const int count = config_.trophyCount;
  // The number of trophies is fixed now, but the unlocked flags are read when the callback runs,
  // so an unlock made in between shows in the reply. With three trophies and only id 1 unlocked,
  // trophy_data_unlocked_0 to _2 hold 0, 1 and 0. The callback keeps `this`, so the platform must
  // still exist when it runs.
  replyLater([this, count] {
    AsyncEvent e{AsyncKind::Social, {{"id", kTrophyStateReplyId}, {"succeeded", 1.0}}};
    for (int i = 0; i < count; ++i) {
      e.data["trophy_data_unlocked_" + std::to_string(i)] = trophyUnlocked(i) ? 1.0 : 0.0;
    }
    return e;
  });
  return kTrophyStateReplyId;
}

bool Platform::trophyUnlocked(double id) const {
  // Comparing doubles exactly works here because trophyUnlock lets only whole numbers into the
  // list.
  return std::find(trophies_.begin(), trophies_.end(), id) != trophies_.end();
}

bool Platform::trophyUnlock(double id) {
  if (!require(PlatformService::Trophies, "trophies")) return false;
  // Ids run from 0 to trophyCount - 1 and must be whole: with a count of 10, 9 passes while 10 and
  // 2.5 are refused. The negation also catches NaN.
  if (!(id >= 0 && id < config_.trophyCount && id == std::trunc(id))) {
    logLine("trophies: no trophy has the id " + asString(id));
    return false;
  }
  // A second unlock of the same trophy is not recorded again, yet it still gets its reply and
  // answers true.
  if (!trophyUnlocked(id)) {
    trophies_.push_back(id);
    journal_.trophiesUnlocked.push_back(id);
  }
  // The caller gets only true or false; the request number reaches the game inside the event.
  const double request = newRequest();
  replyLater([request, id] {
    return AsyncEvent{AsyncKind::Social, {{"id", request},
                                          {"event_type", std::string("trophy unlocked")},
                                          {"trophy_id", id},
                                          {"status", 1.0}}};
  });
  return true;
}

bool Platform::postActivity(const std::string& type, const ValueMap& data, double pad) {
  if (!require(PlatformService::Activities, "activities")) return false;
  journal_.activities.push_back({type, data, pad});
  return true;
}

double Platform::showControllerApplet() {
  if (!require(PlatformService::ControllerApplet, "the controller applet")) return -1;
  ++journal_.controllerAppletShown;
  const double request = newRequest();
  // The result is copied now, so a later setControllerAppletResult changes the next request and
  // not this pending one. When nothing was chosen, the reply carries pad -1 whatever pad was set.
  const bool chosen = appletChosen_;
  const double pad = appletPad_;
  replyLater([request, chosen, pad] {
    return AsyncEvent{AsyncKind::Dialog,
                      {{"id", request}, {"status", chosen ? 1.0 : 0.0}, {"selected_pad", chosen ? pad : -1.0}}};
  });
  return request;
}

void Platform::setControllerSupport(bool singlePlayerOnly, double styleMask) {
  if (!require(PlatformService::ControllerApplet, "the controller support settings")) return;
  journal_.singlePlayerOnly = singlePlayerOnly;
  journal_.controllerStyles = styleMask;
}

void Platform::setControllerAppletResult(bool chosen, double pad) {
  appletChosen_ = chosen;
  appletPad_ = pad;
}

void Platform::openStorePage(const std::string& product) {
  logLine("platform: the store page of \"" + product + "\" was asked for");
  journal_.storePages.push_back(product);
}

std::string Platform::androidFilesDirectory() {
  if (!require(PlatformService::AndroidHost, "the Android files directory")) return {};
  // With an empty save folder the path below would be just "files", relative to the working
  // folder.
  if (config_.saveFolder.empty()) {
    logOnce("android-no-folder", "platform: no save folder is set for the Android files directory");
    return {};
  }
  const std::filesystem::path folder = config_.saveFolder / "files";
  // With an error code, create_directories reports failure without throwing; a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    logOnce("android-files-dir", "platform: cannot make " + folder.string() + ": " + ec.message());
    return {};
  }
  // The closing slash lets a file name be appended directly.
  return folder.string() + "/";
}

void Platform::endApplication() {
  // Only sets a flag in the journal; the process itself goes on.
  if (require(PlatformService::AndroidHost, "ending the application")) journal_.applicationEnded = true;
}

void Platform::startDataPackage(const std::string& path, const std::string& parameters) {
  // Only recorded: nothing derived from a path or a parameter is ever run.
  logLine("platform: would start the chapter \"" + path + "\" with \"" + parameters +
          "\"; this build has one chapter only");
  journal_.dataPackages.push_back({path, parameters});
}

}  // namespace engine
