/*
 * Renders the path a read has reached and logs it with the problem found there.
 */
#include "platform/json/JsonRecord.h"

#include "platform/log/Log.h"

namespace zup::json_detail {

std::string ReadPath::text() const {
    std::string out;
    for (const auto& step : steps_) {
        // 0 marks a name step, so index 3 is held as 4 and prints as [3].
        if (step.indexPlusOne) {
            out += '[' + std::to_string(step.indexPlusOne - 1) + ']';
        } else {
            if (!out.empty()) out += '.';
            out.append(step.name);
        }
    }
    return out.empty() ? std::string("the document") : out;
}

void ReadPath::fail(std::string_view problem) const {
    Log::warning("[Json] cannot read: " + text() + " " + std::string(problem));
}

}  // namespace zup::json_detail
