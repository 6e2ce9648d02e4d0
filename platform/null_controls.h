// null_controls.h: a counter and a memo that show nothing, for running the rules where nobody
// looks.
#pragma once

#include <string>

#include "platform/controls.h"

class NullLabel final : public Label {
  public:
    void SetCaption(const std::string&) override {}
};

class NullMemo final : public Memo {
  public:
    void SetVisible(bool) override {}
};
