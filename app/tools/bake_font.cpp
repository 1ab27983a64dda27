// bake_font FONT.ttf OUT.cpp: bakes the game's glyphs of a TrueType face into a C++ source
// that defines DefaultBakedFont(), so the game never bakes its font at start-up.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/font_bake.h"

namespace {
// A file that cannot be opened gives an empty vector, the same as an empty file; main leaves it to
// BakeFont to turn that down.
std::vector<uint8_t> ReadAll(const char* path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        // c is an int so that EOF stays distinct from the byte 0xFF.
        for (int c; (c = std::fgetc(f)) != EOF;)
            bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// Floats as hexadecimal literals: the exact bits survive the trip through the compiler.
std::string Exact(float v) {
    char buf[48];
    // Widening a float to double loses nothing, and the closing f makes the literal a float again:
    // 1.0 becomes "0x1p+0f" with the usual C libraries.
    std::snprintf(buf, sizeof buf, "%af", static_cast<double>(v));
    return buf;
}
} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a font that cannot be read or an output that cannot be
    // written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake_font FONT.ttf OUT.cpp\n");
        return 2;
    }
    const std::optional<isle::BakedFont> font = isle::BakeFont(ReadAll(argv[1]));
    if (!font) {
        std::fprintf(stderr, "bake_font: '%s' is no font that can be read\n", argv[1]);
        return 1;
    }
    std::string out = "// Made by app/tools/bake_font.cpp when the game is built.\n"
                      "#include \"platform/ui/font_bake.h\"\n\nnamespace isle {\nnamespace {\n"
                      "// Every array has one spare element at its end, so none is ever empty.\n"
                      "const BakedGlyph kGlyphs[] = {\n";
    // The values are positional, so their order must match the members of BakedGlyph.
    for (const isle::BakedGlyph& g : font->glyphs)
        out += "    {" + std::to_string(g.codepoint) + "u, " + Exact(g.advance) + ", " +
               std::to_string(g.left) + ", " + std::to_string(g.top) + ", " + std::to_string(g.width) + ", " +
               std::to_string(g.height) + ", " + std::to_string(g.fieldOffset) + "u},\n";
    out += "    {},\n};\nconst KerningPair kKerning[] = {\n";
    for (const isle::KerningPair& k : font->kerning)
        out += "    {" + std::to_string(k.left) + "u, " + std::to_string(k.right) + "u, " + Exact(k.advance) +
               "},\n";
    out += "    {},\n};\nconst uint8_t kFields[] = {";
    // Breaks the line after every 32 bytes: a comma alone before byte 31, a comma and a new line
    // before byte 32.
    for (size_t i = 0; i < font->fields.size(); ++i)
        out += (i == 0 ? "\n    " : i % 32 ? "," : ",\n    ") + std::to_string(font->fields[i]);
    // The spare element; with no bytes before it, it must not begin with a comma.
    out += font->fields.empty() ? "0" : ",0";
    const isle::BakedFontData& m = font->metrics;
    out += "\n};\n} // namespace\n\nconst BakedFontData& DefaultBakedFont() {\n"
           "    static const BakedFontData font{";
    // The counts are those of the baked font, so the spare elements lie outside the ranges the
    // game sees.
    out += Exact(m.pixelHeight) + ", " + Exact(m.ascent) + ", " + Exact(m.descent) + ", " + Exact(m.lineGap) +
           ", " + Exact(m.distanceRange) + ", {kGlyphs, " + std::to_string(font->glyphs.size()) +
           "}, {kFields, " + std::to_string(font->fields.size()) + "}, {kKerning, " +
           std::to_string(font->kerning.size()) + "}};\n";
    out += "    return font;\n}\n} // namespace isle\n";
    FILE* f = std::fopen(argv[2], "wb");
    // The order matters: a null file is never written to, and fclose is checked because buffered
    // bytes may fail to reach the disk only then.
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "bake_font: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
