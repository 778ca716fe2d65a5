/*
 * Saves PNG bytes through the gallery and checks both the answer and the files left on disk.
 * SavePng only starts the work: the callback runs while the fixture pumps frames, so each test
 * saves, pumps and then looks at the result. Small pictures with one coloured pixel are encoded,
 * saved, read back and decoded to show that the content survives. Refused names and data must give
 * an error and leave no file under the test's folder.
 */
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/png.h"
#include "engine/device/gallery.h"
#include "tests/engine/device/device_fixture.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

namespace engine::testing_device {
namespace {

constexpr const char* kAlbum = "Tiktok Pictures";

// An opaque black 4 by 3 picture with a single coloured pixel. The pixel sits off centre, so a
// flipped or shifted image would not pass for the right one.
Image Picture(uint8_t r, uint8_t g, uint8_t b) {
    Image img{4, 3, std::vector<uint8_t>(4 * 3 * 4, 0)};
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i + 3] = 255;
    // Row 1 times 4 pixels plus column 2 is pixel 6, so its bytes start at 24 of 48.
    uint8_t* px = &img.rgba[(1 * 4 + 2) * 4];  // x 2, y 1
    px[0] = r, px[1] = g, px[2] = b;
    return img;
}

// A file that cannot be opened gives an empty vector, which then fails at the decode check.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts regular files at any depth and skips the folders themselves. A missing folder sets ec and
// yields the end iterator, so the answer is 0 and not an exception.
size_t FilesUnder(const std::filesystem::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        n += it->is_regular_file();
    }
    return n;
}

using DeviceGallery = DeviceTest;

TEST_F(DeviceGallery, SavedPictureIsAReadablePngInTheAlbum) {
    std::vector<uint8_t> png = Png::Encode(Picture(200, 40, 90));
    // Empty means that no answer has come yet, which a plain result could not tell apart from a
    // failure.
    std::optional<GallerySaveResult> result;
    Gallery::SavePng(png, kAlbum, "level-2024-03-05-01-02-03.png",
                     [&](const GallerySaveResult& r) { result = r; });
    EXPECT_FALSE(result) << "the result comes back later, not inside the call";
    Pump(0.5);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->success) << result->error;
    EXPECT_EQ(result->path, root_ / "pictures" / kAlbum / "level-2024-03-05-01-02-03.png");

    auto decoded = Png::Decode(ReadAll(result->path));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->height, 3);
    const uint8_t* px = &decoded->rgba[(1 * 4 + 2) * 4];
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[1], 40);
    EXPECT_EQ(px[2], 90);
    EXPECT_EQ(px[3], 255);
    // The corner is still black, so the colour went to the one pixel and not over the whole
    // picture.
    EXPECT_EQ(decoded->rgba[0], 0);
}

TEST_F(DeviceGallery, SameNameTwiceKeepsTheNewerPicture) {
    int answers = 0;
    // Adds 1 for a success and 0 for a failure, so 2 means that both saves were answered and both
    // worked.
    auto done = [&](const GallerySaveResult& r) { answers += r.success; };
    Gallery::SavePng(Png::Encode(Picture(10, 0, 0)), kAlbum, "same.png", done);
    // Sent before any frame is pumped, so two saves to the same path are outstanding together and
    // the later one has to win.
    Gallery::SavePng(Png::Encode(Picture(20, 0, 0)), kAlbum, "same.png", done);
    Pump(0.5);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(FilesUnder(root_ / "pictures"), 1u) << "no temporary file left behind";
    auto decoded = Png::Decode(ReadAll(root_ / "pictures" / kAlbum / "same.png"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba[(1 * 4 + 2) * 4], 20);
}

struct UnsafeCase {
    const char* album;
    const char* file;
};

// GoogleTest finds this by argument lookup and uses it to show the failing pair of names. Without
// it the parameter would be printed as raw bytes.
void PrintTo(const UnsafeCase& c, std::ostream* os) {
    *os << '"' << c.album << "\" / \"" << c.file << '"';
}

class DeviceGalleryUnsafe : public DeviceTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(DeviceGalleryUnsafe, NameThatCouldLeaveTheAlbumIsRefused) {
    ExpectError(HasSubstr("Gallery: save failed: unsafe album or file name"));
    std::optional<GallerySaveResult> result;
    Gallery::SavePng(Png::Encode(Picture(1, 2, 3)), GetParam().album, GetParam().file,
                     [&](const GallerySaveResult& r) { result = r; });
    Pump(0.5);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_NE(result->error.find("unsafe"), std::string::npos) << result->error;
    // Counted from root_ and not from the pictures folder: "../../escape.png" would climb out of
    // the album and land directly in root_.
    EXPECT_EQ(FilesUnder(root_), 0u) << "nothing written anywhere";
    EXPECT_TRUE(Log::Contains("Gallery: save failed"));
}

// The file name is varied with a good album, then the album with a good file name, so each refusal
// has one cause.
INSTANTIATE_TEST_SUITE_P(
    DeviceGalleryNames, DeviceGalleryUnsafe,
    ::testing::Values(UnsafeCase{kAlbum, "../../escape.png"}, UnsafeCase{kAlbum, "sub/dir.png"},
                      UnsafeCase{kAlbum, ".."}, UnsafeCase{kAlbum, ""},
                      UnsafeCase{kAlbum, "back\\slash.png"}, UnsafeCase{kAlbum, "line\nbreak.png"},
                      UnsafeCase{"..", "a.png"}, UnsafeCase{".", "a.png"}, UnsafeCase{"", "a.png"},
                      UnsafeCase{"../../data", "a.png"}, UnsafeCase{"/tmp", "a.png"}));

TEST_F(DeviceGallery, BytesThatAreNotPngAreRefused) {
    ExpectError("Gallery: save failed: not PNG data (9 bytes)");
    std::optional<GallerySaveResult> result;
    // Nine bytes is longer than the eight-byte PNG signature, so the data has to be refused for
    // its content and not for being too short.
    std::vector<uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Gallery::SavePng(junk, kAlbum, "junk.png", [&](const GallerySaveResult& r) { result = r; });
    Pump(0.5);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(FilesUnder(root_), 0u);
}

TEST_F(DeviceGallery, RootDefaultsToTheUserPicturesFolder) {
    // Drops the folder set by the fixture, so that Root has to fall back to the environment.
    Gallery::Reset();
    const char* old = std::getenv("XDG_PICTURES_DIR");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_PICTURES_DIR", (root_ / "xdg").c_str(), 1);
    EXPECT_EQ(Gallery::Root(), root_ / "xdg");
    bool ok = false;
    Gallery::SavePng(Png::Encode(Picture(1, 1, 1)), kAlbum, "x.png",
                     [&](const GallerySaveResult& r) { ok = r.success; });
    Pump(0.5);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(std::filesystem::exists(root_ / "xdg" / kAlbum / "x.png"));
    // The environment is shared by the whole process. A variable that was not set before is
    // removed again, since an empty value is not the same as none.
    if (old) {
        setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
    } else {
        unsetenv("XDG_PICTURES_DIR");
    }
}

}  // namespace
}  // namespace engine::testing_device
