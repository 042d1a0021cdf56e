#pragma once
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace zumora {

// A place-value chart of five columns (hundreds to ones, or hundreds to hundredths) with the
// number's digits under them; the asked place shows "?" over a yellow column.
class Chart : public engine::display::DisplayObjectContainer {
public:
    // _ans: the asked place counted from the number's right end (a "." counts), or empty for
    // a chart with no marked column; _num: the number text.
    Chart(const std::string& _ans, const std::string& _num);

    // The five characters under the columns (spaces for empty places).
    static std::string digitRow(const std::string& _ans, const std::string& _num);
    // The marked column (0 to 4 from the left), or -1.
    int markedColumn() const { return marked; }

private:
    int marked = -1;
};

}  // namespace zumora
