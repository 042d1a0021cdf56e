/*
 * Places a question's values on its number line by linear interpolation between the two end
 * points.
 */
#include "frame/NumberLine.h"

#include <cmath>
#include <string>

#include "engine/core/Trace.h"
#include "maths/LevelXml.h"
#include "maths/NumberConverter.h"
#include "maths/questions/QuestionVO.h"
#include "model/AppConstants.h"
#include "view/display/starHelper.h"

namespace zumora::FWHelper {

double getPixelOf(std::string_view value, const QuestionVO& question) {
    double left = LevelXml::toNumber(question.leftEndPoint);
    double right = LevelXml::toNumber(question.rightEndPoint);
    // Only the value may be a fraction: "3/4" reads as 0.75 here, while an end point must be a
    // plain decimal.
    double v = NumberConverter::stringToDec(value);
    double start = starHelper::getHDXPos(AppConstants::LEFT_FLAG_POINT.x);
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(v) || left == right) {
        engine::core::Trace::log("numberline", "no position for \"" + std::string(value) + "\" on a line from " +
                                                   question.leftEndPoint + " to " + question.rightEndPoint);
        return start;
    }
    // On a line from 0 to 10, "2.5" lands a quarter of the flag distance past the start; values
    // beyond the ends are not clamped.
    return start + (v - left) / (right - left) * starHelper::getHDXPos(AppConstants::FLAG_DISTANCE);
}

bool isInteger(std::string_view text) {
    // So "-3" and even the empty text give true.
    return text.find('.') == std::string_view::npos && text.find('/') == std::string_view::npos;
}

}  // namespace zumora::FWHelper
