#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace figures {

// lblX1 to lblX4 after a command with the default inputs, from the table that the
// real-window test reads too.
inline std::vector<std::string> Shown(bool systemA, char separator, const std::string& command) {
    std::ifstream table(TETROLIN_TEST_DATA "/window_figures.txt");
    const std::string key = std::string(systemA ? "A" : "B") + '\t' + separator + '\t' + command;
    for (std::string line; std::getline(table, line);) {
        if (line.starts_with(key + '\t')) {
            std::vector<std::string> captions;
            std::istringstream row(line.substr(key.size() + 1));
            for (std::string caption; std::getline(row, caption, '\t');) {
                captions.push_back(caption);
            }
            return captions;
        }
    }
    ADD_FAILURE() << "no figures for " << key;
    return {};
}

}  // namespace figures
