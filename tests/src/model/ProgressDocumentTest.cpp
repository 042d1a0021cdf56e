/*
 * Exercises ProgressDocument on real files: loading, editing elements, saving, and recovering from
 * damaged or unreadable input. The fixture puts the shipped template at a player's path before
 * each test, and results are compared as doc.text() or as bytes on disk. A load records the kind,
 * user and grade given by the caller, and a failed one must leave the earlier document and state
 * alone. A save also keeps the version it replaces, which a later load falls back on when the file
 * is damaged.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"
#include "model/ProgressDocument.h"

using zumora::ProgressDocument;
using Kind = ProgressDocument::Kind;
namespace fs = std::filesystem;

namespace {

const fs::path kTemplates = fs::path(ZUMORA_SOURCE_DIR) / "tests/fixtures/progress/FW/xml";

std::string templateText() {
    return *engine::core::readFile(kTemplates / "Grade - 1" / "progress.xml");
}

class ProgressDocumentTest : public ::testing::Test {
protected:
    // Named by process id alone, so the tests of one process share this folder and depend on SetUp
    // emptying it.
    fs::path dir = fs::temp_directory_path() / ("zumora-progressdoc-" + std::to_string(::getpid()));
    fs::path file = dir / "User1" / "Grade - 1" / "progress.xml";
    void SetUp() override {
        fs::remove_all(dir);
        // The player's folders were just removed, so the write has to create them as well as the
        // file.
        ASSERT_TRUE(engine::core::writeFileAtomic(file, templateText()));
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(ProgressDocumentTest, SaveKeepsTheShippedTextFormByteForByte) {
    ProgressDocument doc;
    ASSERT_TRUE(doc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    // The text must already match before saving, so indentation, the form of empty tags and the
    // final newline are all part of the format to keep.
    EXPECT_EQ(doc.text(), templateText());
    ASSERT_TRUE(doc.save(file));
    EXPECT_EQ(*engine::core::readFile(file), templateText());
}

TEST_F(ProgressDocumentTest, TextFormHasNoDeclarationEmptyTagsAndKeepsUnknownElements) {
    ProgressDocument doc;
    // The input has a declaration, no line breaks and an open-close pair for an empty element, so
    // the expected text below shows each of these being normalised.
    ASSERT_TRUE(engine::core::writeFileAtomic(
        file, "<?xml version=\"1.0\"?><progress><FW><note>kept</note><domains><domain><levels><level>"
              "<levelXml></levelXml><lid>1</lid></level></levels></domain></domains></FW></progress>"));
    ASSERT_TRUE(doc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    pugi::xml_node level = doc.domains().child("domain").child("levels").child("level");
    // Setting an empty string keeps the element and drops its text: <lid>1</lid> becomes <lid />.
    ProgressDocument::setChildText(level, "lid", "");
    ProgressDocument::setChildText(level, "stars", "2");  // a missing element goes last
    EXPECT_EQ(doc.text(),
              "<progress>\n"
              "  <FW>\n"
              "    <note>kept</note>\n"
              "    <domains>\n"
              "      <domain>\n"
              "        <levels>\n"
              "          <level>\n"
              "            <levelXml />\n"
              "            <lid />\n"
              "            <stars>2</stars>\n"
              "          </level>\n"
              "        </levels>\n"
              "      </domain>\n"
              "    </domains>\n"
              "  </FW>\n"
              "</progress>\n");
}

TEST_F(ProgressDocumentTest, AFailedLoadKeepsTheDocumentAndStateHeldBefore) {
    ProgressDocument doc;
    ASSERT_TRUE(doc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    const std::string before = doc.text();

    std::string whole = templateText();
    struct Broken {
        const char* what;
        std::string content;
    } cases[] = {
        {"truncated on disk", whole.substr(0, whole.size() / 2)},
        {"empty file", ""},
        {"not xml", "{\"progress\": 1}"},
    };
    for (const auto& c : cases) {
        fs::path broken = dir / "broken.xml";
        ASSERT_TRUE(engine::core::writeFileAtomic(broken, c.content));
        engine::core::TraceCapture trace;
        // Kind, user and grade all differ from the held ones on purpose, so a failed load that
        // changed any of them would break the isPlayerCopy check. No good version of broken.xml
        // was ever saved, so there is nothing to fall back on and the load must return false.
        EXPECT_FALSE(doc.load(broken, Kind::GradeCopy, 0, "Grade - 2")) << c.what;
        EXPECT_TRUE(trace.contains("cannot parse")) << c.what;
        EXPECT_TRUE(doc.isPlayerCopy(1, "Grade - 1")) << c.what;
        EXPECT_EQ(doc.text(), before) << c.what;
    }
    engine::core::TraceCapture trace;
    EXPECT_FALSE(doc.load(dir / "missing.xml", Kind::GradeCopy, 0, "Grade - 1"));
    // A missing file is traced as unreadable, which keeps it apart from the parse failures above.
    EXPECT_TRUE(trace.contains("cannot read"));
    EXPECT_TRUE(doc.isPlayerCopy(1, "Grade - 1"));
}

TEST_F(ProgressDocumentTest, LoadedStateNamesExactlyOneFile) {
    ProgressDocument doc;
    EXPECT_EQ(doc.kind(), Kind::None);
    EXPECT_FALSE(doc.save(dir / "nothing.xml"));  // nothing loaded: nothing written
    EXPECT_FALSE(fs::exists(dir / "nothing.xml"));

    // The same file is loaded under two kinds in turn: what the document counts as comes from the
    // arguments, not from the file's content or path.
    ASSERT_TRUE(doc.load(file, Kind::GradeCopy, 0, "Grade - 1"));
    EXPECT_TRUE(doc.isGradeCopy("Grade - 1"));
    // User 0 and the grade match the load, yet the answer is false because the kind has to match
    // too.
    EXPECT_FALSE(doc.isPlayerCopy(0, "Grade - 1"));
    ASSERT_TRUE(doc.load(file, Kind::PlayerCopy, 2, "Grade - 1"));
    EXPECT_TRUE(doc.isPlayerCopy(2, "Grade - 1"));
    EXPECT_FALSE(doc.isPlayerCopy(1, "Grade - 1"));
    EXPECT_FALSE(doc.isPlayerCopy(2, "Grade - 3"));
    EXPECT_FALSE(doc.isGradeCopy("Grade - 1"));
    doc.clear();
    EXPECT_EQ(doc.kind(), Kind::None);
}

// A child process saves two versions in turn until it is killed; whatever moment the kill
// lands on, the file on disk is one of them, whole.
TEST_F(ProgressDocumentTest, KillDuringSaveLeavesTheOldOrTheNewFileWhole) {
    // Both versions are prepared before the fork, so the child does nothing but save and signal.
    ProgressDocument oldDoc, newDoc;
    ASSERT_TRUE(oldDoc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    ASSERT_TRUE(newDoc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    for (pugi::xml_node d : newDoc.domains().children("domain"))
        for (pugi::xml_node l : d.child("levels").children("level"))
            ProgressDocument::setChildText(l, "stars", "3");
    const std::string oldText = oldDoc.text(), newText = newDoc.text();
    // If the two texts were equal, the check after the kill could not tell a mixed file from a
    // whole one in a meaningful way.
    ASSERT_NE(oldText, newText);

    for (int round = 0; round < 5; ++round) {
        // The pipe lets the parent wait until the child is in the middle of its saves, without
        // guessing a delay.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            for (long i = 0;; ++i) {
                (i % 2 ? newDoc : oldDoc).save(file);
                // The byte goes out after 4 saves in round 0 and after 8 in round 4, and the loop
                // runs on, so the kills land at different moments.
                if (i == 3 + round) (void)!::write(ready[1], "s", 1);
            }
        }
        ::close(ready[1]);
        char c;
        // Blocks until the child has signalled. The parent has closed its own write end, so if the
        // child dies early the read returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        // Confirms that the child was ended by a signal while still looping and had not exited by
        // itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string onDisk = *engine::core::readFile(file);
        EXPECT_TRUE(onDisk == oldText || onDisk == newText) << "round " << round;
        ProgressDocument reread;
        EXPECT_TRUE(reread.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    }
}

// Two damaged files in the same moment each keep their bytes under a name of their own, a save
// keeps the file it replaces as the last good version, and a damaged file never becomes it.
TEST_F(ProgressDocumentTest, DamagedFilesAreKeptAsideAndTheLastGoodVersionIsNeverADamagedOne) {
    // With the clock standing still, both damaged files get the same time, so their names have to
    // differ by something other than the time.
    engine::core::ScopedClock fixed(std::make_shared<engine::core::ManualClock>());
    ProgressDocument doc;
    ASSERT_TRUE(doc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    const std::string original = doc.text();
    ProgressDocument::setChildText(doc.domains().first_child(), "status", "unlocked");
    ASSERT_TRUE(doc.save(file));
    // The first save replaced the untouched template, so the last good version is the template and
    // not the text just saved.
    EXPECT_EQ(engine::core::readFile(ProgressDocument::lastGoodOf(file)).value_or(""), templateText());
    const std::string saved = doc.text();

    std::set<std::string> damaged;
    for (const char* broken : {"<progress><FW>", "<progress><FW><domains>"}) {
        ASSERT_TRUE(engine::core::writeFileAtomic(file, broken));
        damaged.insert(broken);
        ProgressDocument again;
        engine::core::TraceCapture trace;
        ASSERT_TRUE(again.load(file, Kind::PlayerCopy, 1, "Grade - 1")) << broken;
        EXPECT_TRUE(trace.contains("kept as progress.xml.damaged-")) << broken;
        // The load succeeds from the last good version, so the text is the original without the
        // "unlocked" edit. That edit was only in the file that got overwritten.
        EXPECT_EQ(again.text(), original) << broken;
    }
    std::set<std::string> kept;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind("progress.xml.damaged-", 0) == 0)
            kept.insert(engine::core::readFile(entry.path()).value_or(""));
    // Comparing contents as sets leaves the exact names open. If the second damaged file had
    // overwritten the first, one text would be missing here.
    EXPECT_EQ(kept, damaged);

    // Damaged on disk while held in memory: the save does not make the damage the last good.
    ASSERT_TRUE(engine::core::writeFileAtomic(file, "<progress"));
    // The file being replaced is unparsable, so the last good version stays the template while the
    // file itself gets the text held in memory.
    ASSERT_TRUE(doc.save(file));
    EXPECT_EQ(engine::core::readFile(ProgressDocument::lastGoodOf(file)).value_or(""), templateText());
    EXPECT_EQ(engine::core::readFile(file).value_or(""), saved);
}

// A pipe or a link in place of the file is not a damaged file: it is left where it is, nothing is
// kept aside, and the reason is there for the grown-up.
TEST_F(ProgressDocumentTest, AFileThatCannotBeReadIsLeftAsItIsWithItsReason) {
    ProgressDocument doc;
    const fs::path pipe = dir / "pipe.xml";
    // An ordinary blocking open of a pipe without a writer would wait forever, so load has to deal
    // with it without waiting for data.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    engine::core::TraceCapture trace;
    EXPECT_FALSE(doc.load(pipe, Kind::PlayerCopy, 1, "Grade - 1"));
    EXPECT_EQ(doc.loadTrouble(), engine::core::FileTrouble::NotAFile);
    EXPECT_TRUE(fs::is_fifo(pipe));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    // A successful load on the same document resets the reason, so an old trouble is not reported
    // for a good file.
    ASSERT_TRUE(doc.load(file, Kind::PlayerCopy, 1, "Grade - 1"));
    EXPECT_EQ(doc.loadTrouble(), engine::core::FileTrouble::None);
}
