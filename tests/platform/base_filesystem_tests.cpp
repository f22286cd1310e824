/*
 * Runs the case-blind path resolver and the file operations built on it against real folders on
 * disk. resolvePath matches each component of a path to an entry on disk, ignoring case and taking
 * either slash. It keeps the rest as given once a component has no match. Each operation here is
 * given a path in another case or with backslashes, and it must act on the entry that exists, or
 * create one under the name as given.
 */
#include "platform/filesystem.h"

#include "base_temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a test body inside `folder` as the working folder.
class WorkingFolder {
  public:
    // Saves the current working folder before changing it, so the destructor can put it back even
    // when an expectation fails midway.
    explicit WorkingFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

// Runs of slashes and backslashes collapse to one slash, and a trailing one is kept. A "."
// component is copied as it is. From the first component with no match, the rest stays as written,
// as with "Missing/Sub", and so does anything below a file. An empty path resolves to an empty
// string.
TEST(PathResolver, MatchesEveryComponentIgnoringCaseAndTakesBackslashes) {
    TempFolder tmp;
    tmp.makeDirs("Data/UI");
    tmp.writeFile("Data/UI/Menu.PNG", "png");
    struct Case {
        std::string given, found;
    } cases[] = {
        {"Data/UI/Menu.PNG", "Data/UI/Menu.PNG"},
        {"data/ui/menu.png", "Data/UI/Menu.PNG"},
        {"DATA\\Ui\\MENU.png", "Data/UI/Menu.PNG"},
        {"data//ui\\\\/menu.png", "Data/UI/Menu.PNG"},
        {"data/ui/", "Data/UI/"},
        {"data/\\ui\\", "Data/UI/"},
        {"data/./ui/menu.png", "Data/./UI/Menu.PNG"},
        {"data/Missing/Sub/menu.png", "Data/Missing/Sub/menu.png"},
        {"data/ui/menu.png/inner", "Data/UI/Menu.PNG/inner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvePath(tmp.text(c.given)), tmp.native(c.found)) << c.given;
    EXPECT_EQ(resolvePath(u""), "");
}

// An exact match wins; otherwise the byte-wise smallest name wins. For "aB" neither "ab" nor "Ab"
// is exact, and "AB" sorts first because 'B' (0x42) is below 'b' (0x62). loadWholeText picks the
// same file.
TEST(PathResolver, NamesDifferingOnlyInCasePreferTheExactOneThenByteOrder) {
    TempFolder tmp;
    for (const char* name : {"ab", "Ab", "AB"})
        tmp.writeFile(name, name);
    EXPECT_EQ(resolvePath(tmp.text("ab")), tmp.native("ab"));
    EXPECT_EQ(resolvePath(tmp.text("Ab")), tmp.native("Ab"));
    EXPECT_EQ(resolvePath(tmp.text("aB")), tmp.native("AB"));
    EXPECT_EQ(loadWholeText(tmp.text("aB")), u"AB");
}

// Lookups must see renames and new files: after renaming, the query finds "File.Txt". "NEW.TXT"
// comes back as written until new.txt exists.
TEST(PathResolver, SeesFilesRenamedOrAddedAfterAnEarlierLookup) {
    TempFolder tmp;
    tmp.writeFile("file.txt", "1");
    EXPECT_EQ(resolvePath(tmp.text("FILE.TXT")), tmp.native("file.txt"));
    std::filesystem::rename(tmp.native("file.txt"), tmp.native("File.Txt"));
    EXPECT_EQ(resolvePath(tmp.text("FILE.TXT")), tmp.native("File.Txt"));
    EXPECT_EQ(resolvePath(tmp.text("NEW.TXT")), tmp.native("NEW.TXT"));
    tmp.writeFile("new.txt", "2");
    EXPECT_EQ(resolvePath(tmp.text("NEW.TXT")), tmp.native("new.txt"));
}

// A relative path is resolved from the working folder and returned relative. The unmatched
// "other\\Place" still has its backslash turned into a slash.
TEST(PathResolver, RelativePathsStartAtTheWorkingFolder) {
    TempFolder tmp;
    tmp.makeDirs("Data/Saves");
    WorkingFolder here(tmp.native());
    EXPECT_EQ(resolvePath(u"data/\\saves\\"), "Data/Saves/");
    EXPECT_EQ(resolvePath(u"DATA\\saves\\players1.psv"), "Data/Saves/players1.psv");
    EXPECT_EQ(pathKind(u"data/\\saves\\"), 2);
    EXPECT_EQ(resolvePath(u"other\\Place"), "other/Place");
}

// A name that is not valid UTF-8 must map back to its exact bytes on disk through fromUtf8.
TEST(PathResolver, UndecodableBytesInNamesSurviveTheRoundTrip) {
    TempFolder tmp;
    std::string odd = "caf\xE9-\xFF\xC3.txt"; // Latin-1 bytes, not UTF-8
    tmp.writeFile(odd, "x");
    Text name = fromUtf8(odd);
    EXPECT_EQ(pathKind(tmp.text(odd)), 1);
    EXPECT_EQ(resolvePath(tmp.text() + name), tmp.native(odd));
    std::string upper = "CAF\xE9-\xFF\xC3.TXT";
    EXPECT_EQ(resolvePath(tmp.text(upper)), tmp.native(odd)) << "only ASCII letters fold";
}

// pathKind gives 0 for a missing or empty path, 1 for a file and 2 for a folder. openFolderListing
// opens only folders.
TEST(FileSystem, PathKindAndFolderListing) {
    TempFolder tmp;
    tmp.makeDirs("Saves");
    tmp.writeFile("Saves/Settings.txt", "1\r\n");
    EXPECT_EQ(pathKind(tmp.text("saves")), 2);
    EXPECT_EQ(pathKind(tmp.text("SAVES\\settings.TXT")), 1);
    EXPECT_EQ(pathKind(tmp.text("saves/absent")), 0);
    EXPECT_EQ(pathKind(u""), 0);
    EXPECT_NE(openFolderListing(tmp.text("saves\\")), nullptr);
    EXPECT_EQ(openFolderListing(tmp.text("saves/settings.txt")), nullptr);
    EXPECT_EQ(openFolderListing(tmp.text("nothing")), nullptr);
}

// With flag 1, missing parents are created inside the existing "Share" rather than a new "share".
// A folder already there in another case counts as success. With flag 0, missing parents fail and
// nothing is created, and a file in the way fails either way.
TEST(FileSystem, MakeFolderCreatesParentsAndReusesFoldersOfAnotherCase) {
    TempFolder tmp;
    tmp.makeDirs("Share");
    tmp.writeFile("plain", "");
    EXPECT_TRUE(makeFolder(tmp.text("share\\Vurkhaus\\Frimbel\\"), 1));
    EXPECT_EQ(std::filesystem::is_directory(tmp.native("Share/Vurkhaus/Frimbel")), true);
    EXPECT_FALSE(std::filesystem::exists(tmp.native("share")));
    EXPECT_TRUE(makeFolder(tmp.text("SHARE/vurkhaus/frimbel"), 0)) << "already there";
    EXPECT_FALSE(std::filesystem::exists(tmp.native("SHARE")));

    EXPECT_FALSE(makeFolder(tmp.text("a/b/c"), 0)) << "parents only with flag 1";
    EXPECT_FALSE(std::filesystem::exists(tmp.native("a")));
    EXPECT_FALSE(makeFolder(tmp.text("plain"), 1)) << "a file is in the way";
    EXPECT_FALSE(makeFolder(tmp.text("plain/sub"), 1));
}

// Writing to an existing file under another case truncates that file and keeps its name on disk. A
// new file takes its last component as given, under the resolved "Saves" folder.
TEST(FileSystem, WritingReplacesAFileOfAnotherCase) {
    TempFolder tmp;
    tmp.makeDirs("Saves");
    tmp.writeFile("Saves/Players1.PSV", "old old old");
    ByteStream s = openFileForWrite(tmp.text("saves\\players1.psv"));
    ASSERT_NE(s, nullptr);
    writeByteText(s, u"new");
    EXPECT_TRUE(closeByteStream(s));
    EXPECT_EQ(tmp.readFile("Saves/Players1.PSV"), "new");
    EXPECT_FALSE(std::filesystem::exists(tmp.native("Saves/players1.psv")));

    s = openFileForWrite(tmp.text("SAVES/BestTimes.psv"));
    EXPECT_TRUE(closeByteStream(s));
    EXPECT_TRUE(std::filesystem::exists(tmp.native("Saves/BestTimes.psv"))) << "new name as given";
}

// replaceFile resolves both names, moves the source over the target and keeps the target's name on
// disk. It fails once the source is gone. deleteFile likewise fails on a missing file.
TEST(FileSystem, ReplaceFileAndDeleteFile) {
    TempFolder tmp;
    tmp.writeFile("Settings.txt", "old");
    ByteStream s = openFileForWrite(tmp.text("settings.tmp"));
    writeTextLine(s, u"1");
    ASSERT_TRUE(closeByteStream(s));
    EXPECT_TRUE(replaceFile(tmp.text("SETTINGS.TMP"), tmp.text("settings.txt")));
    EXPECT_EQ(tmp.readFile("Settings.txt"), "1\r\n");
    EXPECT_FALSE(std::filesystem::exists(tmp.native("settings.tmp")));
    EXPECT_FALSE(std::filesystem::exists(tmp.native("settings.txt")));
    EXPECT_FALSE(replaceFile(tmp.text("settings.tmp"), tmp.text("settings.txt")));

    EXPECT_TRUE(deleteFile(tmp.text("SETTINGS.TXT")));
    EXPECT_EQ(pathKind(tmp.text("settings.txt")), 0);
    EXPECT_FALSE(deleteFile(tmp.text("settings.txt")));
}

TEST(FileSystem, WholeFileWriteReplacesOnlyWithACompleteFile) {
    // The save files' and the screenshots' writer; the save-file tests cover
    // its links and stale temporary files, this one a filler that gives up.
    TempFolder tmp;
    // A filler that returns false yields Incomplete, leaves the old contents and leaves no ".tmp"
    // file behind.
    tmp.writeFile("shot.png", "old");
    EXPECT_EQ(writeWholeFile(tmp.text("shot.png"),
                             [](const ByteStream& s) {
                                 writeTextLine(s, u"half");
                                 return false;
                             }),
              WholeFileWrite::Incomplete);
    EXPECT_EQ(tmp.readFile("shot.png"), "old");
    EXPECT_FALSE(std::filesystem::exists(tmp.native("shot.png.tmp")));

    // A filler that returns true replaces the file; writeTextLine ends the line with CR LF.
    EXPECT_EQ(writeWholeFile(tmp.text("shot.png"),
                             [](const ByteStream& s) {
                                 writeTextLine(s, u"new");
                                 return true;
                             }),
              WholeFileWrite::Written);
    EXPECT_EQ(tmp.readFile("shot.png"), "new\r\n");
    // Missing folders are not created, so the write reports NotCreated.
    EXPECT_EQ(
        writeWholeFile(tmp.text("no/such/folder/shot.png"), [](const ByteStream&) { return true; }),
        WholeFileWrite::NotCreated);
}

// Pipes and devices are never read (opening a pipe for reading waits for a
// writer); only regular files are.
TEST(FileSystem, OnlyRegularFilesAreOpenedForReading) {
    // The pipe is refused at open, so the read returns at once. loadWholeText returns empty text
    // with ok cleared, and /dev/zero is refused as well.
    TempFolder tmp;
    ASSERT_EQ(mkfifo(tmp.native("pipe").c_str(), 0644), 0);
    EXPECT_EQ(openFileForRead(tmp.text("pipe")), nullptr);
    bool ok = true;
    EXPECT_EQ(loadWholeText(tmp.text("pipe"), &ok), u"");
    EXPECT_FALSE(ok);
    EXPECT_EQ(openFileForRead(u"/dev/zero"), nullptr);
    EXPECT_EQ(pathKind(tmp.text("pipe")), 1) << "it is there all the same";

    tmp.writeFile("plain", "x");
    std::filesystem::create_symlink(tmp.native("plain"), tmp.native("link"));
    ByteStream s = openFileForRead(tmp.text("link"));
    ASSERT_NE(s, nullptr) << "a link to a regular file reads as that file";
    // Asking for 5 bytes returns only the single byte the file holds.
    EXPECT_EQ(readByteText(s, 5), u"x");
}

// A new file is made only where nothing is, never through a link, and a
// link is deleted without its target.
TEST(FileSystem, NewFilesAreNeverMadeThroughWhatIsThere) {
    // openNewFileForWrite refuses an existing file, a link and a dangling link. It neither writes
    // the link's target nor creates the missing target. deleteFile removes a link but not what it
    // points to, and it refuses a folder.
    TempFolder tmp;
    tmp.writeFile("target", "keep");
    tmp.writeFile("old", "old");
    std::filesystem::create_symlink(tmp.native("target"), tmp.native("link"));
    std::filesystem::create_symlink(tmp.native("gone"), tmp.native("dangling"));
    for (const char* there : {"old", "link", "dangling"})
        EXPECT_EQ(openNewFileForWrite(tmp.text(there)), nullptr) << there;
    EXPECT_EQ(tmp.readFile("target"), "keep");
    EXPECT_FALSE(std::filesystem::exists(tmp.native("gone")));

    ByteStream s = openNewFileForWrite(tmp.text("new"));
    ASSERT_NE(s, nullptr);
    writeTextLine(s, u"1");
    EXPECT_TRUE(closeByteStream(s));
    EXPECT_EQ(tmp.readFile("new"), "1\r\n");

    EXPECT_TRUE(deleteFile(tmp.text("link")));
    EXPECT_TRUE(deleteFile(tmp.text("dangling")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(tmp.native("link"))));
    EXPECT_EQ(tmp.readFile("target"), "keep");
    tmp.makeDirs("folder");
    EXPECT_FALSE(deleteFile(tmp.text("folder")));
}

// Without a mark, each byte becomes the character of the same value. UTF-16 in either byte order
// keeps surrogate pairs, and an odd last byte is dropped. After a UTF-8 mark, each bad sequence
// part becomes U+FFFD, and an incomplete mark reads as plain bytes. An empty file still sets ok.
TEST(FileSystem, LoadWholeTextHonoursByteOrderMarks) {
    struct Case {
        const char* what;
        std::string bytes;
        Text text;
    } cases[] = {
        {"empty", "", u""},
        {"bytes", "a=\xE9\xC3\xA9\r\n", u"a=\u00E9\u00C3\u00A9\r\n"},
        {"utf-16be", std::string("\xFE\xFF\x00K\x20\xAC\xD8\x3D\xDE\x00", 10),
         u"K\u20AC\U0001F600"},
        {"utf-16le", std::string("\xFF\xFEK\x00\xAC\x20", 6), u"K\u20AC"},
        {"utf-16 odd byte", std::string("\xFF\xFEK\x00Z", 5), u"K"},
        {"mark only", "\xFE\xFF", u""},
        {"utf-8", "\xEF\xBB\xBFK=\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         u"K=\u00E9\u20AC\U0001F600"},
        {"utf-8 invalid",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b\xE2\x82"
         "c\xC0\x80"
         "d\xED\xA0\x80"
         "e\xF0\x9F",
         u"a\uFFFDb\uFFFDc\uFFFD\uFFFDd\uFFFD\uFFFD\uFFFDe\uFFFD"},
        {"utf-8 mark alone", "\xEF\xBB\xBF", u""},
        {"half a utf-8 mark", "\xEF\xBB", u"\u00EF\u00BB"},
    };
    // One file is rewritten for every case and read back through an upper-case name.
    TempFolder tmp;
    for (const Case& c : cases) {
        tmp.writeFile("t.txt", c.bytes);
        bool ok = false;
        EXPECT_EQ(loadWholeText(tmp.text("T.TXT"), &ok), c.text) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
    // ok starts true, so the check proves that a missing file clears it. The second call shows the
    // flag pointer can be left out.
    bool ok = true;
    EXPECT_EQ(loadWholeText(tmp.text("missing.txt"), &ok), u"");
    EXPECT_FALSE(ok);
    EXPECT_EQ(loadWholeText(tmp.text("missing.txt")), u"");
}

} // namespace
