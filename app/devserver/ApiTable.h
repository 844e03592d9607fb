#pragma once

#include "devserver/Wire.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pallowin::devserver {

// The typed client's request table: which request kind arrives at which method and path.
class ApiTable {
 public:
  struct Entry {
    int kind = 0;
    std::string method;  // "GET" or "POST"
    std::string path;    // without the leading "/" and without a query
  };

  // Reads a table in the client's format ({apiRoot, apiConfigs: [{apiType, apiMethod, apiPath}]});
  // `apiType` and `apiMethod` may be numbers or member names. Throws DevServerError naming `where`.
  static ApiTable FromJson(const wire::Json& doc, const std::string& where);

  // The kind served at this method and path, if any; the first entry wins.
  std::optional<int> Find(std::string_view method, std::string_view path) const;
  // True when some entry uses the path, whatever its method.
  bool HasPath(std::string_view path) const;
  const std::vector<Entry>& entries() const { return entries_; }

  // The member name of a kind ("JourneyStart"), "" for an unknown number.
  static std::string KindName(int kind);

 private:
  std::vector<Entry> entries_;
};

// "/a/b" and "a/b" → "a/b".
std::string NormalisePath(std::string_view path);

}  // namespace pallowin::devserver
