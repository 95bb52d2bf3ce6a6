// Runs a program with arguments (no shell) and collects what it wrote and its exit status.
#pragma once

#include <string>
#include <vector>

namespace quorvel::test {

struct ProgramResult {
    int Status = -1;  // exit status, or -1 when it did not exit normally
    std::string Out;
    std::string Err;
};

ProgramResult RunProgram(const std::string& Path, const std::vector<std::string>& Arguments,
                         const std::string& Input = {});

}  // namespace quorvel::test
