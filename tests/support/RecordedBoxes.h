// The message boxes a command shows, recorded through the window layer's box of the
// platform layer while a `RecordedBoxes` is alive; each box answers with its first button.
#pragma once

#include "framework/platform/ShowMessageBox.h"

#include <string>
#include <vector>

class RecordedBoxes {
public:
    RecordedBoxes() : saved(comms::cMessageBoxHost::s_Show) {
        Texts().clear();
        comms::cMessageBoxHost::s_Show = Record;
    }
    ~RecordedBoxes() { comms::cMessageBoxHost::s_Show = saved; }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    /// The texts of the boxes shown so far, in order.
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static int Record(const char* text, const char*, const char* const*, int, int) {
        Texts().push_back(text);
        return 1;
    }
    comms::cMessageBoxHost::ShowFn saved;
};
