/*
 * Turns a failure to open the database or a progress file into a StoreTrouble worded for display,
 * and stops at the first one found. The database is asked first, because the grades that decide
 * which progress files to look at come from the players' stored records. Each player with a grade
 * then has two files tested, one under the player's own folder and one under the grade's. Trying
 * again reopens the database and runs the same search, and no result is kept between calls.
 */
#include "model/StoreCheck.h"

#include <nlohmann/json.hpp>

#include "engine/core/AppFolders.h"
#include "engine/core/StoredFiles.h"
#include "engine/store/LocalStore.h"
#include "model/AppConstants.h"
#include "model/LocalStorage.h"
#include "model/ProgressProxy.h"
#include "model/SessionConstants.h"

namespace zumora {
namespace {
using engine::core::FileTrouble;
using Trouble = engine::store::StoreDatabase::Trouble;

std::optional<StoreTrouble> databaseTrouble() {
    const Trouble trouble = engine::store::LocalStore::trouble();
    if (trouble == Trouble::None) return std::nullopt;
    StoreTrouble out{"The players' records", "", "", engine::store::LocalStore::databaseFile()};
    switch (trouble) {
    case Trouble::DiskFull:
        out.why = "the disk is full";
        out.advice = "Make some room on the disk, then try again.";
        break;
    case Trouble::Locked:
        out.why = "another program is using the file";
        out.advice = "Close the other program, then try again.";
        break;
    case Trouble::ReadOnly:
        out.why = "the game may not write to the file or its folder";
        out.advice = "Let the game write to the folder, then try again.";
        break;
    case Trouble::NotOurs:
        out.why = "the file belongs to another program";
        out.advice = "Move that file somewhere else, then try again.";
        break;
    case Trouble::Unsafe:
        out.why = "the file, or one beside it, is a link or not a plain file";
        out.advice = "Put the game's own files back in their place, then try again.";
        break;
    // None has already returned above; it is listed so that the switch needs no default.
    case Trouble::None:
    case Trouble::Failed:
        out.why = "the file cannot be read";
        out.advice = "Check the disk, then try again.";
        break;
    }
    return out;
}

// The grade folder of a player's record ("Grade - 3"), or none for a record without a grade.
std::optional<std::string> gradeOf(std::string_view key) {
    auto record = LocalStorage::getObjectClone(LocalStorage::STUDENT_INFO_DATA, key);
    if (!record || !record->is_object()) return std::nullopt;
    auto grade = record->find("grade");
    // A grade may be stored as a number or as text: 3 and "3" both give 3. A missing grade,
    // another type, or text that does not begin with a number leaves 0, and gradeIds then decides
    // whether there is a folder.
    int number = 0;
    if (grade != record->end() && grade->is_number()) number = grade->get<int>();
    if (grade != record->end() && grade->is_string()) number = std::atoi(grade->get<std::string>().c_str());
    const auto* ids = AppConstants::gradeIds(number);
    if (!ids) return std::nullopt;
    return std::string(ids->curGrade);
}
}  // namespace

std::optional<StoreTrouble> StoreCheck::progressFile(const std::filesystem::path& file, const std::string& what) {
    // Only the reading is tested, up to the PROGRESS limit: the contents are dropped without being
    // parsed.
    engine::core::FileRead read = engine::core::readRegularFile(file, engine::core::FileLimits::PROGRESS);
    if (read || read.trouble == FileTrouble::Missing) return std::nullopt;
    StoreTrouble out{what, engine::core::describe(read.trouble), "", file};
    switch (read.trouble) {
    case FileTrouble::NoPermission: out.advice = "Let the game read and write the file, then try again."; break;
    case FileTrouble::ReadFailed: out.advice = "Check the disk, then try again."; break;
    default: out.advice = "Put the game's own file back in its place, then try again."; break;
    }
    return out;
}

std::optional<StoreTrouble> StoreCheck::find() {
    if (auto trouble = databaseTrouble()) return trouble;
    const std::filesystem::path data = engine::core::AppFolders::data();
    for (int slot : {1, 2}) {
        auto grade = gradeOf(slot == 1 ? SessionConstants::PLAYER1 : SessionConstants::PLAYER2);
        if (!grade) continue;
        const std::string player = "User" + std::to_string(slot);
        // For player 1 in "Grade - 3" this tests User1/Grade - 3 under the data folder, then Grade
        // - 3 directly under it. Two players of one grade have the shared file tested twice.
        if (auto trouble = progressFile(data / player / *grade / ProgressProxy::PROGRESS_FILE,
                                        "Player " + std::to_string(slot) + "'s progress"))
            return trouble;
        if (auto trouble = progressFile(data / *grade / ProgressProxy::PROGRESS_FILE, "The levels of " + *grade))
            return trouble;
    }
    return std::nullopt;
}

std::optional<StoreTrouble> StoreCheck::tryAgain() {
    // Reopening comes before the search, since find does not itself reopen a database that has
    // already failed.
    engine::store::LocalStore::reopen();
    return find();
}

}  // namespace zumora
