#include "GraphFixture.h"

#include <SwiftUI/Image.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace SwiftUI;

TEST(Image, AssetAndSystemSymbolAreNamedApartInTheDump) {
    for (auto [view, field, name] : std::vector<std::tuple<View, const char*, const char*>>{
             {Image("Logo"), "asset", "Logo"},
             {Image::system("chevron.down"), "systemName", "chevron.down"},
         }) {
        GraphFixture fixture(view);
        auto dump = fixture.graph().dump();
        EXPECT_EQ(dump["type"], "Image");
        EXPECT_EQ(dump[field], name);
        EXPECT_FALSE(dump.contains(std::string(field) == "asset" ? "systemName" : "asset"));
    }
}

TEST(Image, AssetIsFoundInTheBundleByItsName) {
    TempFolder folder;
    std::ofstream(folder.path() / "Logo.png") << "png";
    NSBundle bundle(folder.path());
    auto url = imageAssetURL(bundle, "Logo");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), (folder.path() / "Logo.png").string());
    for (const char* missing : {"iosTrouble", "", "../Logo", "sub/Logo"})
        EXPECT_FALSE(imageAssetURL(bundle, missing)) << missing;
}
