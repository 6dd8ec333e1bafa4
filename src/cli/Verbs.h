#pragma once
// The verbs of kvrtool. Each takes the arguments after its own name and returns
// the exit status: 0 success, 1 failure (one line on stderr), 2 usage error.

#include <string>
#include <vector>

namespace kvr::cli {

using Args = std::vector<std::string>;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int RunInfo(const Args& args);
int RunExport(const Args& args);
int RunConvert(const Args& args);
int RunImport(const Args& args);
int RunDiff(const Args& args);
int RunRead(const Args& args);
int RunProgram(const Args& args);
int RunPorts(const Args& args);
int RunSimulate(const Args& args);
int RunHistory(const Args& args);
int RunDiagnostics(const Args& args);

}  // namespace kvr::cli
