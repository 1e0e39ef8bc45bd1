#pragma once
// What the game asked of the console services, in order. The stand-ins keep
// it so that tests and state dumps can see every call a console would have
// answered.
#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

struct ActivityPost {
  std::string type;  // "activityStart", "activityEnd"
  ValueMap data;
  double pad;
};

struct DataPackageStart {
  std::string path;
  std::string parameters;
};

// The options a console's save service takes with each container request.
struct ContainerRequestOptions {
  std::string group;        // the request group's name
  bool showDialog = false;  // the system's own save dialog
  double padIndex = 0;      // the pad whose user owns the save
  std::string slotTitle;
  std::string subtitle;
  double slotSize = 0;  // bytes the slot holds; 0 for no limit
};

struct ContainerRequestRecord {
  bool save = false;  // a save, else a load
  std::string name;
  ContainerRequestOptions options;
};

struct PlatformJournal {
  std::vector<ContainerRequestRecord> containerRequests;  // accepted ones, in order
  std::vector<double> trophiesUnlocked;  // in order of unlocking
  double trophyPad = -1;                 // the pad trophies were set up for
  std::vector<ActivityPost> activities;
  int controllerAppletShown = 0;
  double controllerStyles = 0;
  bool singlePlayerOnly = false;
  int userAccountsOpened = 0;
  int saveDataCommits = 0;
  std::vector<std::string> storePages;
  std::vector<DataPackageStart> dataPackages;
  bool applicationEnded = false;
};

}  // namespace engine
