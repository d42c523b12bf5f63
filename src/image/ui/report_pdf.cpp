#include "image/ui/report_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "platform/safe_save.h"
#include "session/output_file.h"
#include "session/vendor.h"
#include "tables/ui/data_map_window.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// Whether the fonts the writer draws with hold a glyph for the character:
// a character none holds would show as an empty box, or as nothing.
bool Has_Glyph(char32_t c) {
    static std::unordered_map<char32_t, bool> known;
    const auto it = known.find(c);
    if (it != known.end()) return it->second;
    const QFont font;  // the program's own face, as Pdf_Page_Writer::Make takes it
    bool has = QFontMetricsF(font).inFontUcs4(c);
    if (!has) {
        // Another installed font may hold it: the face falls back to it.
        QTextLayout layout(QString::fromUcs4(&c, 1), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        has = !runs.isEmpty();
        for (const QGlyphRun& run : runs)
            for (const quint32 glyph : run.glyphIndexes()) has = has && glyph != 0;
    }
    known.emplace(c, has);
    return has;
}

// The text with each character no font can draw written as its code point,
// "[U+1F600]": a mark the reader sees and can look up, where the HTML page
// holds the character itself.
QString Printable(const QString& text) {
    bool all = true;
    for (const QChar ch : text) all = all && ch.unicode() < 0x7F;
    if (all) return text;
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // Marks that draw nothing of their own (a variation selector after
        // an emoji, a joiner) stay as they are.
        const QChar::Category kind = QChar::category(c);
        if (c < 0x7F || kind == QChar::Other_Format || kind == QChar::Mark_NonSpacing || Has_Glyph(c))
            out += QString::fromUcs4(&c, 1);
        else
            out += QStringLiteral("[U+%1]").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// Every text of the element and its descendants.
QString Raw_Text_Of(pugi::xml_node n) {
    QString s;
    for (pugi::xml_node c : n.children())
        s += c.type() == pugi::node_pcdata ? QString::fromUtf8(c.value()) : Raw_Text_Of(c);
    return s;
}
// The same as the PDF prints it.
QString Text_Of(pugi::xml_node n) { return Printable(Raw_Text_Of(n)); }

struct Cell {
    QString text;
    bool head = false;
};

// A table's rows as a grid: a cell spanning rows leaves empty cells below it.
std::vector<std::vector<Cell>> Table_Grid(pugi::xml_node table) {
    std::vector<std::vector<Cell>> grid;
    std::vector<int> spans;  // rows each column is still held by a span from above
    for (pugi::xml_node tr : table.children("tr")) {
        std::vector<Cell> row;
        auto held = [&] {
            while (row.size() < spans.size() && spans[row.size()] > 0) {
                --spans[row.size()];
                row.push_back({});
            }
        };
        for (pugi::xml_node c : tr.children()) {
            const bool head = std::string_view(c.name()) == "th";
            if (!head && std::string_view(c.name()) != "td") continue;
            held();
            const int rowspan = std::max(1, c.attribute("rowspan").as_int(1));
            if (spans.size() <= row.size()) spans.resize(row.size() + 1, 0);
            spans[row.size()] = rowspan - 1;
            row.push_back({Text_Of(c), head});
        }
        held();
        grid.push_back(std::move(row));
    }
    size_t columns = 0;
    for (const auto& r : grid) columns = std::max(columns, r.size());
    for (auto& r : grid) r.resize(columns);
    return grid;
}

// Lays the report's page out on landscape A4 pages and paints it, in one pass
// with Qt's painter: the rich text engine takes tens of seconds over the
// thousands of cells of a full project, this a fraction of one.
class Pdf_Page_Writer {
public:
    Pdf_Page_Writer(QPdfWriter& pdf, const Data_Map& map, const Text_List& texts, QString footer)
        : pdf_(pdf),
          map_(map),
          texts_(texts),
          footer_(Printable(footer)),
          p_(&pdf),
          body_(Make(pdf, 9)),
          small_(Make(pdf, 7)),
          h1_(Make(pdf, 16, true)),
          h2_(Make(pdf, 12, true)),
          h3_(Make(pdf, 10, true)) {
        // A table whose header words do not fit across the page at the
        // cells' size takes the next smaller one.
        for (const double points : {7.0, 6.5, 6.0, 5.5, 5.0})
            cell_faces_.push_back({Make(pdf, points), Make(pdf, points, true)});
        dpi_ = pdf.resolution();
        width_ = pdf.width();
        bottom_ = pdf.height() - small_.fm.height() * 2;
    }

    void Body(pugi::xml_node body) {
        for (pugi::xml_node n : body.children()) {
            const std::string_view name = n.name();
            if (name == "h1")
                Heading(Text_Of(n), h1_, 0);
            else if (name == "h2")
                Heading(Text_Of(n), h2_, Pt(10));
            else if (name == "h3")
                Heading(Text_Of(n), h3_, Pt(6));
            else if (name == "table")
                Table(n);
            else if (name == "svg")
                Map();
            else if (name == "ul")
                for (pugi::xml_node li : n.children("li"))
                    Paragraph(Text_Of(li), body_, QStringLiteral("\u2022 "));
            else if (name == "p")
                Paragraph(Text_Of(n), body_, {});
        }
        Footer();
    }

private:
    // A font and its measures on the writer, taken once: looking the
    // measures up again for each of thousands of cells would take most of
    // the time.
    struct Face {
        QFont font;
        QFontMetricsF fm;
    };
    static Face Make(QPdfWriter& pdf, double points, bool bold = false) {
        QFont f;  // the program's own face, sized for paper
        f.setPointSizeF(points);
        f.setBold(bold);
        return {f, QFontMetricsF(f, &pdf)};
    }
    double Pt(double points) const { return points * dpi_ / 72.0; }

    void Footer() {
        p_.setFont(small_.font);
        p_.setPen(Qt::black);
        const QRectF foot(0, bottom_, width_, pdf_.height() - bottom_);
        p_.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, footer_);
        p_.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString::number(page_));
    }
    void New_Page() {
        Footer();
        pdf_.newPage();
        ++page_;
        y_ = 0;
    }
    // Room for `h` more on this page, else the next.
    void Need(double h) {
        if (y_ > 0 && y_ + h > bottom_) New_Page();
    }

    // Text broken into lines no wider than `w`, by this program rather than
    // by Qt's layout, so that what is measured is what is drawn and nothing
    // is clipped: at spaces and line ends, and inside a word only where the
    // word alone is wider than `w`.
    static QStringList Lines(const QString& text, const Face& f, double w) {
        QStringList out;
        for (const QString& part : text.split(QLatin1Char('\n'))) {
            if (f.fm.horizontalAdvance(part) <= w) {
                out << part;
                continue;
            }
            QString line;
            for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (f.fm.horizontalAdvance(joined) <= w) {
                    line = joined;
                    continue;
                }
                if (!line.isEmpty()) out << line;
                line = word;
                while (f.fm.horizontalAdvance(line) > w) {
                    qsizetype n = 1;  // at least one character a line, however narrow
                    while (n < line.size() && f.fm.horizontalAdvance(line.left(n + 1)) <= w) ++n;
                    if (n < line.size() && line[n].isLowSurrogate()) ++n;  // a character stays whole
                    out << line.left(n);
                    line = line.mid(n);
                }
            }
            out << line;
        }
        return out;
    }
    static double Height(const QStringList& lines, const Face& f) {
        return lines.isEmpty() ? 0 : (lines.size() - 1) * f.fm.lineSpacing() + f.fm.height();
    }
    // How many lines of the face fit in `room`.
    static qsizetype Lines_Fitting(double room, const Face& f) {
        if (room < f.fm.height()) return 0;
        return static_cast<qsizetype>((room - f.fm.height()) / f.fm.lineSpacing()) + 1;
    }
    void Draw_Lines(QPointF at, const QStringList& lines, const Face& f) {
        p_.setFont(f.font);
        for (qsizetype i = 0; i < lines.size(); ++i)
            p_.drawText(QPointF(at.x(), at.y() + f.fm.ascent() + i * f.fm.lineSpacing()), lines[i]);
    }

    void Heading(const QString& text, const Face& f, double space_before) {
        // A heading keeps company with the first lines of what it heads.
        Need(space_before + f.fm.height() + 8 * body_.fm.height());
        y_ += y_ > 0 ? space_before : 0;
        const QStringList lines = Lines(text, f, width_);
        p_.setPen(Qt::black);
        Draw_Lines(QPointF(0, y_), lines, f);
        y_ += Height(lines, f) + Pt(3);
    }

    void Paragraph(const QString& text, const Face& f, const QString& bullet) {
        const double indent = bullet.isEmpty() ? 0 : f.fm.horizontalAdvance(bullet);
        QStringList lines = Lines(text, f, width_ - indent);
        Need(std::min(Height(lines, f), bottom_));
        p_.setPen(Qt::black);
        if (!bullet.isEmpty()) Draw_Lines(QPointF(0, y_), {bullet}, f);
        // A paragraph longer than a page goes on over the next ones.
        for (;;) {
            const qsizetype n = std::max<qsizetype>(y_ > 0 ? 0 : 1, Lines_Fitting(bottom_ - y_, f));
            const QStringList here = lines.mid(0, n);
            Draw_Lines(QPointF(indent, y_), here, f);
            y_ += Height(here, f);
            lines = lines.mid(n);
            if (lines.isEmpty()) break;
            New_Page();
        }
        y_ += Pt(2);
    }

    const Face& Face_Of(const Cell& c) const {
        return c.head ? cell_faces_[cell_face_].second : cell_faces_[cell_face_].first;
    }

    // Widths `base` grown towards `goal` by `room` more in all: the columns
    // that need least get all they need, the others share the rest alike.
    static std::vector<double> Grow(std::vector<double> base, const std::vector<double>& goal, double room) {
        std::vector<size_t> order(base.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return goal[a] - base[a] < goal[b] - base[b]; });
        for (size_t k = 0; k < order.size(); ++k) {
            const size_t c = order[k];
            const double give = std::min(goal[c] - base[c], room / static_cast<double>(order.size() - k));
            base[c] += std::max(0.0, give);
            room -= std::max(0.0, give);
        }
        return base;
    }
    static double Sum(const std::vector<double>& v) {
        double t = 0;
        for (double x : v) t += x;
        return t;
    }

    // Column widths: each column's widest line where the page has room for
    // them (a table of rows stretched across it); else every column at
    // least as wide as its longest word, so that only a word wider than a
    // column is ever broken, and the header's words before the cells'.
    // Empty when not even the header's words fit across the page (but at
    // the smallest size, where all are shrunk alike).
    std::optional<std::vector<double>> Column_Widths(const std::vector<std::vector<Cell>>& grid,
                                                     double pad) const {
        const size_t n = grid.empty() ? 0 : grid[0].size();
        // A device pixel to spare, so that a text measured to fit still fits
        // once the padding is taken off again.
        const double margin = 2 * pad + 1;
        std::vector<double> natural(n, 0), word(n, 0), head_word(n, 0);
        for (const auto& row : grid)
            for (size_t c = 0; c < n; ++c) {
                const Face& f = Face_Of(row[c]);
                natural[c] = std::max(natural[c], f.fm.horizontalAdvance(row[c].text) + margin);
                static const QRegularExpression blanks(QStringLiteral("[ \\n]+"));
                for (const QString& w : row[c].text.split(blanks, Qt::SkipEmptyParts)) {
                    const double need = f.fm.horizontalAdvance(w) + margin;
                    word[c] = std::max(word[c], need);
                    if (row[c].head) head_word[c] = std::max(head_word[c], need);
                }
            }
        const double total = Sum(natural);
        if (total <= width_) {
            std::vector<double> widths = natural;
            if (n > 2 && total > 0)
                for (double& w : widths) w *= width_ / total;
            return widths;
        }
        if (Sum(word) <= width_) return Grow(word, natural, width_ - Sum(word));
        if (Sum(head_word) <= width_) return Grow(head_word, word, width_ - Sum(head_word));
        if (cell_face_ + 1 < cell_faces_.size()) return std::nullopt;
        std::vector<double> widths = head_word;
        const double scale = width_ / Sum(head_word);
        for (double& w : widths) w *= scale;
        return widths;
    }

    // A row's cells as lines in their columns.
    std::vector<QStringList> Row_Lines(const std::vector<Cell>& row, const std::vector<double>& widths,
                                       double pad) const {
        std::vector<QStringList> lines;
        lines.reserve(row.size());
        for (size_t c = 0; c < row.size(); ++c)
            lines.push_back(Lines(row[c].text, Face_Of(row[c]), widths[c] - 2 * pad));
        return lines;
    }
    double Row_Height(const std::vector<Cell>& row, const std::vector<QStringList>& lines, double pad) const {
        double h = 0;
        for (size_t c = 0; c < row.size(); ++c) h = std::max(h, Height(lines[c], Face_Of(row[c])));
        return h + pad;
    }

    void Table(pugi::xml_node table) {
        const std::vector<std::vector<Cell>> grid = Table_Grid(table);
        if (grid.empty() || grid[0].empty()) return;
        const double pad = Pt(2);
        std::optional<std::vector<double>> fitted;
        for (cell_face_ = 0; !(fitted = Column_Widths(grid, pad)); ++cell_face_) {
        }
        const std::vector<double>& widths = *fitted;
        // A header row (all head cells, above more than two columns) is
        // repeated at the top of every page the table runs on to.
        const bool header =
            widths.size() > 2 && std::all_of(grid[0].begin(), grid[0].end(),
                                             [](const Cell& c) { return c.head || c.text.isEmpty(); });
        const std::vector<QStringList> header_lines = Row_Lines(grid[0], widths, pad);
        const double header_height = header ? Row_Height(grid[0], header_lines, pad) : 0;
        Need(header_height + small_.fm.height() * 2);
        const auto next_page = [&](size_t r) {
            New_Page();
            if (header && r > 0) Draw_Row(grid[0], header_lines, widths, header_height, pad);
        };
        // What a page holds below the repeated header.
        const double page_room = bottom_ - header_height;
        for (size_t r = 0; r < grid.size(); ++r) {
            std::vector<QStringList> lines = r == 0 ? header_lines : Row_Lines(grid[r], widths, pad);
            double h = Row_Height(grid[r], lines, pad);
            if (y_ + h > bottom_ && y_ > 0 && (h <= page_room || bottom_ - y_ < 4 * body_.fm.height()))
                next_page(r);
            // A row taller than a page: each cell's lines that fit here, the
            // rest on the next pages, so that every line is printed.
            while (y_ + h > bottom_) {
                const double room = bottom_ - y_ - pad;
                std::vector<QStringList> here(lines.size());
                bool moved = false;
                for (size_t c = 0; c < lines.size(); ++c) {
                    const qsizetype n = Lines_Fitting(room, Face_Of(grid[r][c]));
                    here[c] = lines[c].mid(0, n);
                    lines[c] = lines[c].mid(n);
                    moved = moved || !here[c].isEmpty();
                }
                if (!moved && y_ <= header_height) break;  // not one line fits a page: drawn as it is
                Draw_Row(grid[r], here, widths, bottom_ - y_, pad);
                next_page(r);
                h = Row_Height(grid[r], lines, pad);
            }
            Draw_Row(grid[r], lines, widths, h, pad);
        }
        y_ += Pt(8);
        cell_face_ = 0;
    }

    void Draw_Row(const std::vector<Cell>& row, const std::vector<QStringList>& lines,
                  const std::vector<double>& widths, double h, double pad) {
        double x = 0;
        for (size_t c = 0; c < row.size(); ++c) {
            const QRectF box(x, y_, widths[c], h);
            if (row[c].head) p_.fillRect(box, QColor(0xee, 0xee, 0xee));
            p_.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), Pt(0.5)));
            p_.drawRect(box);
            p_.setPen(Qt::black);
            Draw_Lines(QPointF(x + pad, y_ + pad / 2), lines[c], Face_Of(row[c]));
            x += widths[c];
        }
        y_ += h;
    }

    // The map as the map window paints it, drawn as shapes (sharp at any
    // zoom), its pixels taken as 0.7 pt.
    void Map() {
        const QSize size = Data_Map_Picture_Size();
        const double scale = Pt(0.7);
        Need(size.height() * scale);
        p_.save();
        p_.translate(0, y_);
        p_.scale(scale, scale);
        QFont f = body_.font;
        f.setPixelSize(10);
        p_.setFont(f);
        Paint_Data_Map(p_, map_, texts_, Qt::black);
        p_.restore();
        y_ += size.height() * scale + Pt(4);
    }

    QPdfWriter& pdf_;
    const Data_Map& map_;
    const Text_List& texts_;
    QString footer_;
    QPainter p_;
    Face body_, small_, h1_, h2_, h3_;
    std::vector<std::pair<Face, Face>> cell_faces_;  // plain and bold, largest first
    size_t cell_face_ = 0;                           // the size of the table being laid out
    int dpi_ = 300;
    double width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 1;
};

}  // namespace

Report_Pdf Report_Pdf_Bytes(const std::string& project_path, const std::string& date_text,
                            const Text_List& texts, char decimal_separator, const Report_Options& options) {
    Report_Result r = Commissioning_Report(project_path, date_text, texts, decimal_separator, options);
    if (!r.problems.empty()) return {{}, std::move(r.problems)};
    pugi::xml_document page;
    if (!page.load_string(r.html.c_str()))  // never: the page is ours
        return {{}, {Problem{Problem_Kind::Error, added_text::Report_Not_Read_Back, {}}}};

    // Written to memory first: the file is then saved as every file is, so
    // a failure never leaves half a PDF over an earlier report.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        // Landscape: the KNX list's columns fit across the page.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(12, 10, 12, 8), QPageLayout::Millimeter));
        pdf.setTitle(QString::fromStdString(texts[added_text::Report_Title] + " - " + r.project_name));
        pdf.setCreator(QStringLiteral("Keystrel ") + QString::fromLatin1(Program_Version));
        Pdf_Page_Writer writer(
            pdf, r.map, texts,
            QString::fromStdString(texts[added_text::Report_Title] + " - " + r.project_name));
        writer.Body(page.child("html").child("body"));
    }
    return {std::string(bytes.constData(), static_cast<size_t>(bytes.size())), {}};
}

std::vector<Problem> Save_Report_Pdf(const std::string& project_path, const std::string& file,
                                     const std::string& date_text, const Text_List& texts,
                                     char decimal_separator, const Report_Options& options) {
    Report_Pdf pdf = Report_Pdf_Bytes(project_path, date_text, texts, decimal_separator, options);
    if (!pdf.problems.empty()) return std::move(pdf.problems);
    return Write_Output_File(project_path, file, pdf.bytes);
}

}  // namespace ks
