#pragma once

#include <map>
#include <string>
#include <vector>

namespace bombo {

// Whether adverts are to be treated as aimed at children, as an advertising service asks.
enum class ChildDirectedTreatment { Unspecified, NotChildDirected, ChildDirected };

// The options an advertising service applies to every request of the application.
struct RequestConfiguration {
  ChildDirectedTreatment childDirected = ChildDirectedTreatment::Unspecified;
  std::vector<std::string> testDeviceIds;  // devices that get test adverts only
};

// What one advert request asks for.
struct AdRequest {
  std::vector<std::string> testDevices;       // devices that get test adverts only
  std::vector<std::string> keywords;          // what the adverts should be about
  bool childDirected = false;                 // whether the request is aimed at children
  std::map<std::string, std::string> extras;  // network-specific options, such as a colour
};

}  // namespace bombo
