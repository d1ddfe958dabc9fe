#include "gamekit/modules/ad/CatalogueJson.hpp"

#include <gtest/gtest.h>

#include <string>

namespace fp::test {
namespace {

TEST(CatalogueJson, ReadsObjectsArraysAndScalarsIntoValues) {
    auto doc = CatalogueJson::parse(
        R"({"games":[{"url":"u","icon":"i","n":3,"b":false,"z":null}],"x":-1.5})");
    ASSERT_TRUE(doc.has_value());
    const auto& game = (*doc)["games"].asList().at(0);
    EXPECT_EQ(game["url"].asText(), "u");
    EXPECT_EQ(game["n"].asNumber(), 3);
    EXPECT_TRUE(game["b"].isBoolean());
    EXPECT_TRUE(game.has("z"));
    EXPECT_EQ((*doc)["x"].asNumber(), -1.5);
}

TEST(CatalogueJson, RefusesWhatIsNotOneBoundedDocument) {
    const std::string deep = std::string(CatalogueJson::kMaxDepth + 1, '[') +
                             std::string(CatalogueJson::kMaxDepth + 1, ']');
    const std::string deepest =
        std::string(CatalogueJson::kMaxDepth, '[') + std::string(CatalogueJson::kMaxDepth, ']');
    for (const std::string& text :
         {std::string(""), std::string("{"), std::string("{} trailing"), std::string("null"),
          std::string("<html/>"), std::string("{\"a\":\"\xff\"}"), deep}) {
        EXPECT_FALSE(CatalogueJson::parse(text).has_value()) << text.substr(0, 20);
    }
    EXPECT_TRUE(CatalogueJson::parse(deepest).has_value());
}

}  // namespace
}  // namespace fp::test
