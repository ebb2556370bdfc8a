// The colour markup of UI texts (texts of the game, names and numbers put into them),
// any bytes at all. Parsing never fails, and:
//   - the runs spell exactly the text without its markup;
//   - neighbouring runs differ in colour (runs of one colour are merged), none is empty;
//   - a text without "<" is one run of itself, without a colour.

#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/render/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const std::vector<tw::TextRun> runs = tw::ParseRichText(text);
    std::string spelt;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        FUZZ_CHECK(!runs[i].text.empty());
        FUZZ_CHECK(i == 0 || runs[i].color != runs[i - 1].color);
        spelt += runs[i].text;
    }
    FUZZ_CHECK(spelt == tw::StripRichText(text));
    if (text.find('<') == std::string_view::npos) {
        FUZZ_CHECK(text.empty() ? runs.empty() : runs.size() == 1 && runs[0].text == text && !runs[0].color);
    }
    tw::ParseHexColor(text);
    return 0;
}
