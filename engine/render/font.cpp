/*
 * Opens fonts through SDL_ttf, measures and draws single lines, and lays out blocks of text.
 * Layout strips tags, splits the text at line breaks, wraps it by measured width, chooses a size,
 * cuts lines that do not fit and then places the rest. Measuring and drawing both get their face
 * from Open and keep results in caches held by the running engine. Layout coordinates have y going
 * up from the bottom of the box.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr size_t kLineCacheSize = 512;
constexpr size_t kWidthCacheSize = 4096;

struct TtfState {
    // Remembers that TTF_Init was attempted, so a failure is logged once and not retried on each
    // call.
    bool tried = false, ok = false;
    // One open face per file and style, set to the size asked for: every size opened apart
    // would load the face's tables again.
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<std::pair<std::string, int>, Face> fonts;
    // Widths measured, as a face changing size forgets its glyphs.
    std::map<std::tuple<std::string, int, int, std::string>, float> widths;
    using Key = std::tuple<std::string, int, int, std::string>;
    // Front is the line used last, back is the next to go. The map holds list iterators, which
    // stay valid when entries move within the list.
    std::list<std::pair<Key, Texture2DPtr>> lru;
    std::map<Key, std::list<std::pair<Key, Texture2DPtr>>::iterator> lines;
    bool warnedMissing = false;
    // Faces have to be closed before TTF_Quit shuts the library down.
    ~TtfState() {
        for (auto& [k, f] : fonts)
            if (f.font) TTF_CloseFont(f.font);
        if (ok) TTF_Quit();
    }
};
// Opened fonts and drawn lines belong to the running engine.
TtfState& T() {
    return Engine::CurrentLocal<TtfState>();
}
struct FontCache {
    std::map<std::string, FontPtr> faces;
};

// The face is shared between sizes, so a later call for the same file and style may resize it. Use
// the result at once and do not keep it.
TTF_Font* Open(const std::string& path, int size, FontStyle style) {
    auto& t = T();
    if (!t.tried) {
        t.tried = true;
        t.ok = TTF_Init() == 0;
        if (!t.ok) Log::Errorf("fonts: TTF_Init failed: ", TTF_GetError());
    }
    if (!t.ok) return nullptr;
    // Clamping comes before the lookup so that the stored size and the one asked for compare
    // equal.
    size = std::clamp(size, 1, 1024);
    auto key = std::make_pair(path, int(style));
    if (auto it = t.fonts.find(key); it != t.fonts.end()) {
        TtfState::Face& face = it->second;
        // If resizing fails the old size stays recorded and null is returned, so callers fall back
        // to estimates instead of using a face of the wrong size.
        if (face.font && face.size != size && TTF_SetFontSize(face.font, size) == 0)
            face.size = size;
        return face.size == size ? face.font : nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        if (!t.warnedMissing) Log::Errorf("fonts: cannot open ", path, ": ", TTF_GetError());
        t.warnedMissing = true;
    } else {
        int s = TTF_STYLE_NORMAL;
        if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
        if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, s);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is stored too, as null, so the file is not tried again.
    t.fonts[key] = {f, size};
    return f;
}

// Rounds to whole pixels, at least 1: 14.5 becomes 15 and 0.3 becomes 1.
int Px(float size) {
    return std::max(1, int(std::lround(size)));
}
}  // namespace

// A name with a slash is taken as a path; otherwise the font directory and ".ttf" are added.
FontPtr Font::Load(const std::string& face) {
    auto& cache = Engine::CurrentLocal<FontCache>().faces;
    auto it = cache.find(face);
    if (it != cache.end()) return it->second;
    std::string path =
        face.find('/') != std::string::npos ? face : std::string(kFontDir) + face + ".ttf";
    if (!std::filesystem::exists(path)) {
        Log::Errorf("fonts: no font \"", face, "\" (", path, "); using DejaVuSans");
        path = std::string(kFontDir) + "DejaVuSans.ttf";
    }
    auto f = std::make_shared<Font>(face, path);
    // Stored under the name asked for even when the fallback was used, so a missing font is
    // reported once.
    cache[face] = f;
    return f;
}

FontPtr Font::Default() {
    return Load("DejaVuSans");
}

float Font::LineHeight(int px) const {
    TTF_Font* f = Open(path_, px, FontStyle::Normal);
    // Without a face the height is estimated from the size: 20 pixels give 23.4.
    return f ? float(TTF_FontLineSkip(f)) : px * 1.17f;
}

float Font::Ascent(int px) const {
    TTF_Font* f = Open(path_, px, FontStyle::Normal);
    return f ? float(TTF_FontAscent(f)) : px * 0.93f;
}

float Font::Measure(const std::string& s, int px, FontStyle style) const {
    if (s.empty()) return 0;
    auto& widths = T().widths;
    auto key = std::make_tuple(path_, px, int(style), s);
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    TTF_Font* f = Open(path_, px, style);
    int w = 0, h = 0;
    // The estimate counts bytes, so 10 bytes at 20 pixels give 110. It is not cached.
    if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return float(s.size()) * px * 0.55f;
    // The whole cache is dropped when full, which needs no record of use; widths are simply
    // measured again.
    if (widths.size() >= kWidthCacheSize) widths.clear();
    widths[key] = float(w);
    return float(w);
}

Texture2DPtr Font::RenderLine(const std::string& s, int px, FontStyle style) const {
    if (s.empty()) return nullptr;
    auto& t = T();
    TtfState::Key key{path_, px, int(style), s};
    auto it = t.lines.find(key);
    if (it != t.lines.end()) {
        // splice moves the entry to the front without copying it, so the iterator in the map still
        // holds.
        t.lru.splice(t.lru.begin(), t.lru, it->second);
        return it->second->second;
    }
    TTF_Font* f = Open(path_, px, style);
    Texture2DPtr tex;
    if (f) {
        SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (raw) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(raw);
            if (conv) {
                tex = std::make_shared<Texture2D>(conv->w, conv->h);
                SDL_LockSurface(conv);
                for (int y = 0; y < conv->h; ++y) {
                    // Copies row by row because the pitch is in bytes and may include padding
                    // after the pixels.
                    auto* src = reinterpret_cast<const uint32_t*>(
                        static_cast<const uint8_t*>(conv->pixels) + size_t(y) * conv->pitch);
                    std::copy(src, src + conv->w, tex->mutableData() + size_t(y) * conv->w);
                }
                SDL_UnlockSurface(conv);
                SDL_FreeSurface(conv);
                tex->filterMode = FilterMode::Bilinear;
            }
        }
    }
    // A line that could not be drawn is cached as null, so later calls do not try it again while
    // it stays in the cache.
    t.lru.emplace_front(key, tex);
    t.lines[key] = t.lru.begin();
    if (t.lru.size() > kLineCacheSize) {
        // The map entry must go first, as its key is read from the list entry that is removed
        // next.
        t.lines.erase(t.lru.back().first);
        t.lru.pop_back();
    }
    return tex;
}

// ---- layout ----

std::string TextLayouter::StripTags(const std::string& text) {
    static const char* kTags[] = {"b", "i", "color", "size", "material", "quad",
                                  "u", "s", "sup",   "sub",  "mark"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag = tag.substr(1);
                size_t cut = tag.find_first_of("= ");
                if (cut != std::string::npos) tag = tag.substr(0, cut);
                bool known = false;
                for (const char* k : kTags)
                    known = known || tag == k;
                // Just the listed names are dropped: "<color=red>Hi</color>" becomes "Hi", while
                // "<3>" or a "<" that is never closed stays as text.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

namespace {
// Starts with one paragraph, so empty text still gives one empty line, and "a" followed by a line
// break gives two.
std::vector<std::string> SplitParagraphs(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '\n') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

// Fills lines greedily: if "aa bb" fits and "aa bb cc" does not, the lines are "aa bb" and "cc",
// and the space at the break is dropped. A width of 0 or less means no wrapping.
std::vector<std::string> Wrap(const Font& font, const std::string& para, int px, FontStyle st,
                              float maxW) {
    std::vector<std::string> lines;
    if (maxW <= 0 || font.Measure(para, px, st) <= maxW) {
        lines.push_back(para);
        return lines;
    }
    std::string cur;
    size_t i = 0;
    while (i < para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        i = sp == std::string::npos ? para.size() : sp + 1;
        std::string trial = cur.empty() ? word : cur + " " + word;
        if (font.Measure(trial, px, st) <= maxW || cur.empty()) {
            cur = trial;
            // A single word wider than the box breaks between characters.
            while (font.Measure(cur, px, st) > maxW && cur.size() > 1) {
                // The cut never falls below 1, so each pass takes something off and the loop ends
                // even in a box narrower than a character.
                size_t cut = cur.size() - 1;
                while (cut > 1 && font.Measure(cur.substr(0, cut), px, st) > maxW)
                    --cut;
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut steps back
                // towards its first byte. In "aé", 3 bytes long, a cut at 2 moves to 1 and leaves
                // "a".
                while (cut > 1 && (static_cast<unsigned char>(cur[cut]) & 0xC0) == 0x80)
                    --cut;
                lines.push_back(cur.substr(0, cut));
                cur = cur.substr(cut);
            }
        } else {
            lines.push_back(cur);
            cur = word;
        }
    }
    lines.push_back(cur);
    return lines;
}
}  // namespace

TextLayout TextLayouter::Layout(const std::string& raw, const TextSettings& st, Vec2 size) {
    TextLayout out;
    FontPtr font = st.font ? st.font : Font::Default();
    std::string text = st.richText ? StripTags(raw) : raw;
    auto build = [&](float fs) {
        TextLayout l;
        int px = Px(fs);
        l.fontSize = fs;
        l.lineHeight = font->LineHeight(px) * st.lineSpacing;
        float maxW = st.horizontalOverflow == HorizontalWrapMode::Wrap ? size.x : 0;
        for (auto& para : SplitParagraphs(text))
            for (auto& line : Wrap(*font, para, px, st.style, maxW))
                l.lines.push_back({line, font->Measure(line, px, st.style), {}});
        for (auto& ln : l.lines)
            l.width = std::max(l.width, ln.width);
        // The first line takes the font's own height and the others the spaced one: height 20 with
        // spacing 1.5 and 3 lines gives 20 + 2 * 30 = 80.
        l.height =
            l.lines.empty() ? 0 : font->LineHeight(px) + l.lineHeight * float(l.lines.size() - 1);
        return l;
    };
    if (st.bestFit) {
        int hi = std::max(st.minSize, st.maxSize), lo = std::min(st.minSize, st.maxSize);
        // The smallest size is built first, so there is a result even when nothing fits.
        out = build(float(lo));
        while (lo < hi) {
            // Rounding up makes lo advance when mid fits; rounding down would loop forever once hi
            // is lo + 1. From 10 to 14 with 12 the largest that fits, it tries 12, then 13, and
            // ends at 12.
            int mid = (lo + hi + 1) / 2;
            TextLayout l = build(float(mid));
            if (l.width <= size.x + 0.5f && l.height <= size.y + 0.5f) {
                lo = mid;
                out = std::move(l);
            } else {
                hi = mid - 1;
            }
        }
    } else {
        out = build(st.fontSize);
    }
    if (st.verticalOverflow == VerticalWrapMode::Truncate && out.lineHeight > 0) {
        // Solves the height formula for the line count: box 80, font height 20 and spaced height
        // 30 give (80 + 10) / 30 = 3. The 0.001 keeps rounding error from losing a line that just
        // fits, and at least one line is kept.
        int fit = std::max(1, int((size.y - (font->LineHeight(Px(out.fontSize)) - out.lineHeight)) /
                                      out.lineHeight +
                                  0.001f));
        if (int(out.lines.size()) > fit && size.y > 0) {
            out.lines.resize(size_t(fit));
            out.height = font->LineHeight(Px(out.fontSize)) + out.lineHeight * float(fit - 1);
        }
    }
    int a = int(st.alignment);
    // Alignment values run in rows of three from the top left, so 7 is column 1, row 2: bottom
    // centre.
    int col = a % 3, row = a / 3;
    // Upper edge of the text block: in a box 100 high, a block of 40 starts at 100, 70 or 40 for
    // top, middle and bottom.
    float top;
    if (row == 0) {
        top = size.y;
    } else if (row == 1) {
        top = (size.y + out.height) / 2;
    } else {
        top = out.height;
    }
    float lineBox = font->LineHeight(Px(out.fontSize));
    for (size_t i = 0; i < out.lines.size(); ++i) {
        auto& ln = out.lines[i];
        float x = col == 0 ? 0 : col == 1 ? (size.x - ln.width) / 2 : size.x - ln.width;
        // The origin is the lower left of the line's box, so a whole font height is taken off
        // first: top 100, height 20 and spacing 30 give 80, 50, 20.
        ln.origin = {x, top - lineBox - out.lineHeight * float(i)};
    }
    return out;
}

// Measures with a box height of 0, so best fit and truncation are switched off, as both would
// judge the text against that height. Without a maximum width, paragraphs stay on one line.
Vec2 TextLayouter::Preferred(const std::string& text, const TextSettings& st, float maxWidth) {
    TextSettings s = st;
    s.bestFit = false;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    if (maxWidth <= 0) s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout l = Layout(text, s, {maxWidth, 0});
    return {l.width, l.height};
}

}  // namespace engine
