// tessary-fill run as a user runs it: from a folder of the test's own, with
// a data and a cache folder of its own, its output and exit status read back.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/win/kernel_tempdir.h"

namespace fill_test {

struct ToolResult {
  int status = -1;
  std::string out, err;
};

// `timeout` only guards a test against a tool that waits for ever; the
// tool reads nothing from its standard input.
inline ToolResult RunFillTool(const kernel_test::TempDir& home, const kernel_test::TempDir& work,
                              const std::vector<std::string>& args) {
  std::string command = "cd '" + work.path() + "' && XDG_DATA_HOME='" + home.path() +
                        "' XDG_CACHE_HOME='" + home.file("cache") + "' timeout 60 '" +
                        TESSARY_FILL + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " >'" + home.file("out") + "' 2>'" + home.file("err") + "' </dev/null";
  ToolResult r;
  const int status = std::system(command.c_str());
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = home.read("out");
  r.err = home.read("err");
  return r;
}

}  // namespace fill_test
