#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace zumora::FWHelper {

// Copies of a list with one place changed.

// A copy with value at index and the rest moved up; an index past the end leaves empty
// (default) places between the old end and the value.
template <typename T>
std::vector<T> insertElement(const std::vector<T>& array, std::size_t index, T value) {
    std::vector<T> copy = array;
    if (index >= copy.size()) {
        copy.resize(index);
        copy.push_back(std::move(value));
    } else {
        copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    }
    return copy;
}

// A copy without the element at index; an index past the end gives an unchanged copy.
template <typename T>
std::vector<T> removeElement(const std::vector<T>& array, std::size_t index) {
    std::vector<T> copy = array;
    if (index < copy.size()) copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(index));
    return copy;
}

// A copy without every element equal to item; every matching place of the given array is
// set to none (the default value).
template <typename T>
std::vector<T> removeElementByName(std::vector<T>& array, const T& item) {
    std::vector<T> copy;
    for (T& element : array) {
        if (element == item) {
            element = T{};
        } else {
            copy.push_back(element);
        }
    }
    return copy;
}

}  // namespace zumora::FWHelper
