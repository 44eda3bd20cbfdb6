// The submission PDF, drawn with cairo's PDF surface and its own text calls
// over the faces fontconfig matches (Liberation, else what fontconfig puts
// in their place).
#include "convert/submission.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "convert/text.h"
#include "win/kernel/profile.h"

namespace convert {

namespace {

// ---- page measures, in points ----
constexpr double Inch = 72;
constexpr double Margin = Inch;
constexpr double HeaderSize = 9;  // the title and page number on every page
constexpr double HeaderGap = 22;  // from the header's baseline to the body
constexpr double BySize = 12;     // the name and address block
constexpr double TitleSize = 16;
constexpr double ListSize = 12;             // the entry lines
constexpr double ListPitch = 2 * ListSize;  // double-spaced
constexpr double GridLabelSize = 11;
constexpr double MostSquare = 0.4 * Inch;
constexpr double NumberColumn = 0.35 * Inch;  // the entry number, right-aligned in it
constexpr double ColumnGap = 0.2 * Inch;

// The device-mode code of A4 paper, as the print set-up stores it.
constexpr int PaperCodeA4 = 9;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct FaceDeleter {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Face = std::unique_ptr<cairo_font_face_t, FaceDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// Fontconfig's configuration is loaded once and kept for the process (the
// program's own text shares it); what its parser keeps is no leak of ours.
bool LoadFontconfig() {
  static const bool loaded = [] {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler configurationLeaks;
#endif
    return FcInit() == FcTrue;
  }();
  return loaded;
}

// The face fontconfig matches for a family, opened from its file alone, so
// that nothing of the match outlives the face.
Face MatchFace(const char* family, bool bold) {
  if (!LoadFontconfig()) return nullptr;
  Pattern request(FcPatternCreate());
  if (!request) return nullptr;
  FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, request.get(), &result));
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  Pattern open(FcPatternCreate());
  if (!open) return nullptr;
  FcPatternAddString(open.get(), FC_FILE, file);
  FcPatternAddInteger(open.get(), FC_INDEX, index);
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden)
    FcPatternAddBool(open.get(), FC_EMBOLDEN, FcTrue);
  Face face(cairo_ft_font_face_create_for_pattern(open.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

// The document's faces: serif for its text, mono for the answers, sans in
// the grid.
struct Faces {
  Face text, textBold, answer, grid;
  bool Open() {
    text = MatchFace("Liberation Serif", false);
    textBold = MatchFace("Liberation Serif", true);
    answer = MatchFace("Liberation Mono", false);
    grid = MatchFace("Liberation Sans", false);
    return text && textBold && answer && grid;
  }
};

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A Tessary text as UTF-8 for cairo; a byte that is no text shows as '?'.
std::string Utf8(std::string_view cp1252) {
  std::string out;
  size_t badAt = 0;
  std::string text(cp1252);
  while (!EncodeText(text, Coding::Utf8, &out, &badAt)) text[badAt] = '?';
  return out;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool IsUnwritten(std::string_view clue) {
  return clue.find_first_not_of(' ') == std::string_view::npos;
}

void SetFont(cairo_t* cr, const Face& face, double size) {
  cairo_set_font_face(cr, face.get());
  cairo_set_font_size(cr, size);
}

double Advance(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  return extents.x_advance;
}

void Show(cairo_t* cr, double x, double y, const std::string& utf8) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, utf8.c_str());
}

// The Windows-1252 text cut into lines no wider than `width` in the current
// font: at blanks where it can, inside a word too long for a line.
std::vector<std::string> Wrapped(cairo_t* cr, std::string_view text, double width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& candidate) { return Advance(cr, Utf8(candidate)) <= width; };
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t blank = text.find(' ', pos);
    const std::string word(
        text.substr(pos, blank == std::string_view::npos ? text.size() - pos : blank - pos));
    pos = blank == std::string_view::npos ? text.size() : blank + 1;
    if (word.empty()) continue;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    for (char c : word) {
      if (!line.empty() && !fits(line + c)) {
        lines.push_back(line);
        line.clear();
      }
      line += c;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// One line of the entry list: a direction's heading, or an entry's first
// line (number, answer, clue) or a continuation of its clue.
struct ListLine {
  std::string heading;  // "ACROSS" or "DOWN" for a heading line
  std::string number, answer, clue;
};

struct Document {
  Faces faces;
  double width = 0, height = 0;
  std::string title;  // UTF-8, trimmed
  std::vector<std::string> byLines;
  std::string heading2;  // UTF-8, empty when blank
  int16_t size = 0;
  std::string grid;
  std::vector<int16_t> numbers;
  std::vector<std::vector<ListLine>> listPages;
  double answerColumn = 0;  // the answers' width
  double square = 0;
  double gridTop = 0;  // on the first page, below the by-line and title
  int pages = 0;
};

void DrawHeader(cairo_t* cr, const Document& doc, int page) {
  SetFont(cr, doc.faces.text, HeaderSize);
  const double y = Margin - HeaderGap;
  if (!doc.title.empty()) Show(cr, Margin, y, doc.title);
  const std::string number = "Page " + std::to_string(page) + " of " + std::to_string(doc.pages);
  Show(cr, doc.width - Margin - Advance(cr, number), y, number);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, Margin, y + 4);
  cairo_line_to(cr, doc.width - Margin, y + 4);
  cairo_stroke(cr);
}

void DrawGrid(cairo_t* cr, const Document& doc, double top, bool letters) {
  const double side = doc.square * doc.size;
  const double left = (doc.width - side) / 2;
  const double s = doc.square;
  for (int16_t row = 0; row < doc.size; ++row) {
    for (int16_t col = 0; col < doc.size; ++col) {
      const size_t cell = static_cast<size_t>(row) * doc.size + col;
      const double x = left + col * s, y = top + row * s;
      if (doc.grid[cell] == '$') {
        cairo_rectangle(cr, x, y, s, s);
        cairo_fill(cr);
        continue;
      }
      if (doc.numbers[cell] > 0) {
        SetFont(cr, doc.faces.grid, s * 0.3);
        Show(cr, x + s * 0.07, y + s * 0.3, std::to_string(doc.numbers[cell]));
      }
      if (letters && doc.grid[cell] != ' ') {
        SetFont(cr, doc.faces.grid, s * 0.58);
        const std::string letter = Utf8(std::string_view(&doc.grid[cell], 1));
        Show(cr, x + (s - Advance(cr, letter)) / 2, y + s * 0.86, letter);
      }
    }
  }
  cairo_set_line_width(cr, 0.6);
  for (int16_t k = 0; k <= doc.size; ++k) {
    cairo_move_to(cr, left + k * s, top);
    cairo_line_to(cr, left + k * s, top + side);
    cairo_move_to(cr, left, top + k * s);
    cairo_line_to(cr, left + side, top + k * s);
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.8);
  cairo_rectangle(cr, left, top, side, side);
  cairo_stroke(cr);
}

void DrawGridLabel(cairo_t* cr, const Document& doc, double baseline, const std::string& label) {
  SetFont(cr, doc.faces.textBold, GridLabelSize);
  Show(cr, (doc.width - Advance(cr, label)) / 2, baseline, label);
}

void DrawListPage(cairo_t* cr, const Document& doc, const std::vector<ListLine>& lines) {
  double y = Margin + ListSize;
  const double answerX = Margin + NumberColumn + ColumnGap;
  const double clueX = answerX + doc.answerColumn + ColumnGap;
  for (const ListLine& line : lines) {
    if (!line.heading.empty()) {
      SetFont(cr, doc.faces.textBold, ListSize);
      Show(cr, Margin, y, line.heading);
    } else {
      if (!line.number.empty()) {
        SetFont(cr, doc.faces.textBold, ListSize);
        Show(cr, Margin + NumberColumn - Advance(cr, line.number), y, line.number);
        SetFont(cr, doc.faces.answer, ListSize);
        Show(cr, answerX, y, line.answer);
      }
      SetFont(cr, doc.faces.text, ListSize);
      Show(cr, clueX, y, line.clue);
    }
    y += ListPitch;
  }
}

// The answer of the entry that starts at `cell`, one letter a square; an
// empty square shows as '_'.
std::string AnswerAt(const std::string& grid, int16_t size, size_t cell, bool across) {
  std::string answer;
  const size_t step = across ? 1 : static_cast<size_t>(size);
  for (size_t c = cell; c < grid.size() && grid[c] != '$'; c += step) {
    answer += grid[c] == ' ' ? '_' : grid[c];
    if (across && (c + 1) % static_cast<size_t>(size) == 0) break;
  }
  return answer;
}

}  // namespace

std::vector<std::string> SplitByLines(const std::vector<std::string>& texts) {
  std::vector<std::string> lines;
  for (const std::string& text : texts) {
    size_t pos = 0;
    while (pos <= text.size()) {
      const size_t comma = std::min(text.find(',', pos), text.size());
      std::string part = Trimmed(std::string_view(text).substr(pos, comma - pos));
      if (!part.empty()) lines.push_back(std::move(part));
      pos = comma + 1;
    }
  }
  return lines;
}

Paper PrinterPaper() {
  // The print server is not asked for its default destination: Print Setup
  // stores device= with the paper, so without that line only the built-in
  // PDF printer's settings can name one.
  const win::kernel::IniFile profile = win::kernel::LoadProfile(false);
  const std::string* named = profile.value("windows", "device");
  // (A profile without the line gets an empty one when read so.)
  const std::string device = named && !named->empty() ? *named : "PDF,tessypdf,PDF:";
  // "name,driver,port": the settings are kept in the section "[name,port]".
  const size_t first = device.find(',');
  const size_t second = first == std::string::npos ? first : device.find(',', first + 1);
  if (second == std::string::npos) return Paper::Letter;
  const std::string section = device.substr(0, first) + "," + device.substr(second + 1);
  const std::string* paper = profile.value(section, "PaperSize");
  return paper && std::atoi(paper->c_str()) == PaperCodeA4 ? Paper::A4 : Paper::Letter;
}

bool WriteSubmissionPdf(const Crossword& crossword, const SubmissionOptions& options,
                        std::string* out, Losses* losses, std::string* error) {
  const PuzzleContent& puzzle = crossword.puzzle;
  const int16_t size = puzzle.size;
  if (size < 8 || size > 21 || puzzle.grid.size() != static_cast<size_t>(size) * size) {
    *error = "the puzzle's grid is damaged";
    return false;
  }
  const Entries entries = NumberEntries(puzzle.grid, size);
  if (entries.Count() != puzzle.clues.size()) {
    *error = "the puzzle's clues do not match its grid";
    return false;
  }

  Document doc;
  if (!doc.faces.Open()) {
    *error = "no font is found for the PDF (fontconfig matches none)";
    return false;
  }
  doc.width = options.paper == Paper::A4 ? 595.276 : 8.5 * Inch;
  doc.height = options.paper == Paper::A4 ? 841.89 : 11 * Inch;
  // The one place the title is trimmed for this document: the page headers,
  // the first page and the file's metadata all show it so.
  doc.title = Utf8(ExportedHeadingLine(puzzle.heading1));
  doc.heading2 = Utf8(ExportedHeadingLine(puzzle.heading2));
  doc.byLines = options.byLines;
  doc.size = size;
  doc.grid = puzzle.grid;
  doc.numbers = CellNumbers(puzzle.grid, size);

  std::string pdf;
  Surface surface(cairo_pdf_surface_create_for_stream(AppendToString, &pdf, doc.width, doc.height));
  Context context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    *error =
        std::string("the PDF cannot be made (") + cairo_status_to_string(cairo_status(cr)) + ")";
    return false;
  }

  // ---- the first page's measures ----
  double y = Margin;
  y += BySize * 1.25 * static_cast<double>(doc.byLines.size());
  if (!doc.byLines.empty()) y += BySize;
  if (!doc.title.empty()) y += TitleSize * 1.5;
  if (!doc.heading2.empty()) y += BySize * 1.5;
  y += GridLabelSize * 2;
  doc.gridTop = y;
  const double across = doc.width - 2 * Margin;
  const double down = doc.height - Margin - doc.gridTop;
  doc.square = std::min({MostSquare, across / size, down / size});

  // ---- the entry list, laid out in pages ----
  SetFont(cr, doc.faces.answer, ListSize);
  std::vector<std::string> answers;
  std::vector<size_t> cells;
  {
    // The cell each numbered entry starts at.
    std::vector<size_t> cellOf(
        static_cast<size_t>(*std::max_element(doc.numbers.begin(), doc.numbers.end())) + 1, 0);
    for (size_t c = 0; c < doc.numbers.size(); ++c)
      if (doc.numbers[c] > 0) cellOf[static_cast<size_t>(doc.numbers[c])] = c;
    for (int16_t n : entries.across) cells.push_back(cellOf[static_cast<size_t>(n)]);
    for (int16_t n : entries.down) cells.push_back(cellOf[static_cast<size_t>(n)]);
  }
  for (size_t k = 0; k < entries.Count(); ++k) {
    answers.push_back(Utf8(AnswerAt(puzzle.grid, size, cells[k], k < entries.across.size())));
    doc.answerColumn = std::max(doc.answerColumn, Advance(cr, answers.back()));
  }
  const double clueWidth =
      std::max(across - NumberColumn - doc.answerColumn - 2 * ColumnGap, 1.5 * Inch);
  const auto linesPerPage = static_cast<size_t>((doc.height - 2 * Margin) / ListPitch);
  std::vector<ListLine> current;
  auto newPage = [&] {
    doc.listPages.push_back(std::move(current));
    current.clear();
  };
  size_t unwritten = 0;
  SetFont(cr, doc.faces.text, ListSize);
  for (size_t k = 0; k < entries.Count(); ++k) {
    const bool acrossEntry = k < entries.across.size();
    std::vector<ListLine> block;
    if (k == 0 || k == entries.across.size())
      block.push_back({acrossEntry ? "ACROSS" : "DOWN", "", "", ""});
    const std::string& clue = puzzle.clues[k];
    if (IsUnwritten(clue)) ++unwritten;
    const std::vector<std::string> wrapped =
        Wrapped(cr, IsUnwritten(clue) ? std::string_view() : std::string_view(clue), clueWidth);
    const int16_t number =
        acrossEntry ? entries.across[k] : entries.down[k - entries.across.size()];
    for (size_t line = 0; line < wrapped.size(); ++line) {
      ListLine entry;
      if (line == 0) {
        entry.number = std::to_string(number);
        entry.answer = answers[k];
      }
      entry.clue = Utf8(wrapped[line]);
      block.push_back(std::move(entry));
    }
    // An entry is never parted from its heading or cut by a page break.
    if (!current.empty() && current.size() + block.size() > linesPerPage) newPage();
    current.insert(current.end(), block.begin(), block.end());
  }
  if (!current.empty()) newPage();
  doc.pages = 2 + static_cast<int>(doc.listPages.size());

  // ---- page 1: the constructor, the title and the filled grid ----
  DrawHeader(cr, doc, 1);
  y = Margin + BySize;
  SetFont(cr, doc.faces.text, BySize);
  for (const std::string& line : doc.byLines) {
    Show(cr, Margin, y, line);
    y += BySize * 1.25;
  }
  if (!doc.byLines.empty()) y += BySize;
  if (!doc.title.empty()) {
    SetFont(cr, doc.faces.textBold, TitleSize);
    Show(cr, (doc.width - Advance(cr, doc.title)) / 2, y + TitleSize * 0.3, doc.title);
    y += TitleSize * 1.5;
  }
  if (!doc.heading2.empty()) {
    SetFont(cr, doc.faces.text, BySize);
    Show(cr, (doc.width - Advance(cr, doc.heading2)) / 2, y, doc.heading2);
    y += BySize * 1.5;
  }
  DrawGridLabel(cr, doc, doc.gridTop - GridLabelSize * 0.8, "Solution");
  DrawGrid(cr, doc, doc.gridTop, true);
  cairo_show_page(cr);

  // ---- page 2: the empty grid with its numbers ----
  DrawHeader(cr, doc, 2);
  DrawGridLabel(cr, doc, Margin + GridLabelSize, "Grid");
  DrawGrid(cr, doc, Margin + GridLabelSize * 2, false);
  cairo_show_page(cr);

  for (size_t p = 0; p < doc.listPages.size(); ++p) {
    DrawHeader(cr, doc, 3 + static_cast<int>(p));
    DrawListPage(cr, doc, doc.listPages[p]);
    cairo_show_page(cr);
  }

  if (!doc.title.empty())
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Tessary");
  context.reset();
  cairo_surface_finish(surface.get());
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = std::string("the PDF cannot be made (") + cairo_status_to_string(status) + ")";
    return false;
  }
  surface.reset();

  const size_t empty = static_cast<size_t>(std::count(puzzle.grid.begin(), puzzle.grid.end(), ' '));
  if (empty > 0)
    losses->push_back("the grid has " + std::to_string(empty) +
                      (empty == 1 ? " empty square; it is" : " empty squares; they are") +
                      " drawn empty and shown as _ in the answers");
  if (unwritten > 0)
    losses->push_back(std::to_string(unwritten) +
                      (unwritten == 1 ? " entry has no clue yet" : " entries have no clue yet"));
  if (doc.byLines.empty())
    losses->push_back("the document has no name and address block: no by-line was given");
  *out = std::move(pdf);
  return true;
}

}  // namespace convert
