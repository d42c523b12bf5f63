#include "image/ui/report_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <pugixml.hpp>
#include <vector>

#include "platform/safe_save.h"
#include "session/output_file.h"
#include "session/vendor.h"
#include "tables/ui/data_map_window.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// Every text of the element and its descendants.
QString Text_Of(pugi::xml_node n) {
    QString s;
    for (pugi::xml_node c : n.children())
        s += c.type() == pugi::node_pcdata ? QString::fromUtf8(c.value()) : Text_Of(c);
    return s;
}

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
            QString text = Text_Of(c);
            // A column name may break after its underscores ("PLC_/Address")
            // rather than anywhere.
            if (head) text.replace(QLatin1Char('_'), QStringLiteral("_\u200B"));
            row.push_back({std::move(text), head});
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
          footer_(std::move(footer)),
          p_(&pdf),
          body_(Make(pdf, 9)),
          small_(Make(pdf, 7)),
          small_bold_(Make(pdf, 7, true)),
          h1_(Make(pdf, 16, true)),
          h2_(Make(pdf, 12, true)),
          h3_(Make(pdf, 10, true)) {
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
    // Room for `h` more on this page, else the next; a block taller than a
    // page starts on a fresh one and is cut by the page's edge.
    void Need(double h) {
        if (y_ > 0 && y_ + h > bottom_) New_Page();
    }

    // Text wrapped to `w`: at word boundaries, inside a word only when it is
    // wider than the space.
    bool Fits(const QString& text, const Face& f, double w) const {
        return text.isEmpty() || f.fm.horizontalAdvance(text) <= w;
    }
    double Text_Height(const QString& text, const Face& f, double w) {
        if (Fits(text, f, w)) return f.fm.height();
        p_.setFont(f.font);
        return p_.boundingRect(QRectF(0, 0, w, 1e6), text, Wrap()).height();
    }
    void Draw_Text(const QRectF& box, const QString& text, const Face& f) {
        p_.setFont(f.font);
        // One line drawn plainly: the wrapping layout costs more than the rest.
        if (Fits(text, f, box.width()))
            p_.drawText(QPointF(box.left(), box.top() + f.fm.ascent()), text);
        else
            p_.drawText(box, text, Wrap());
    }
    static QTextOption Wrap() {
        QTextOption o(Qt::AlignLeft | Qt::AlignTop);
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    void Heading(const QString& text, const Face& f, double space_before) {
        // A heading keeps company with the first lines of what it heads.
        Need(space_before + f.fm.height() + 8 * body_.fm.height());
        y_ += y_ > 0 ? space_before : 0;
        const double h = Text_Height(text, f, width_);
        p_.setPen(Qt::black);
        Draw_Text(QRectF(0, y_, width_, h), text, f);
        y_ += h + Pt(3);
    }

    void Paragraph(const QString& text, const Face& f, const QString& bullet) {
        const double indent = bullet.isEmpty() ? 0 : f.fm.horizontalAdvance(bullet);
        const double h = Text_Height(text, f, width_ - indent);
        Need(h);
        p_.setPen(Qt::black);
        if (!bullet.isEmpty()) Draw_Text(QRectF(0, y_, indent, h), bullet, f);
        Draw_Text(QRectF(indent, y_, width_ - indent, h), text, f);
        y_ += h + Pt(2);
    }

    // Column widths: each column's widest line, the whole shrunk to the page
    // where it is wider (the narrow columns keep theirs, the wide ones share
    // the rest) and, for a table of rows, stretched across it.
    std::vector<double> Column_Widths(const std::vector<std::vector<Cell>>& grid, double pad) {
        const size_t n = grid.empty() ? 0 : grid[0].size();
        std::vector<double> natural(n, 0);
        for (const auto& row : grid)
            for (size_t c = 0; c < n; ++c)
                natural[c] = std::max(
                    natural[c],
                    (row[c].head ? small_bold_ : small_).fm.horizontalAdvance(row[c].text) + 2 * pad);
        double total = 0;
        for (double w : natural) total += w;
        std::vector<double> widths = natural;
        if (total > width_) {
            std::vector<size_t> order(n);
            for (size_t i = 0; i < n; ++i) order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&](size_t a, size_t b) { return natural[a] < natural[b]; });
            double left = width_;
            for (size_t k = 0; k < n; ++k) {
                const double share = left / static_cast<double>(n - k);
                widths[order[k]] = std::min(natural[order[k]], share);
                left -= widths[order[k]];
            }
        } else if (n > 2 && total > 0) {
            for (double& w : widths) w *= width_ / total;
        }
        return widths;
    }

    void Table(pugi::xml_node table) {
        const std::vector<std::vector<Cell>> grid = Table_Grid(table);
        if (grid.empty() || grid[0].empty()) return;
        const double pad = Pt(2);
        const std::vector<double> widths = Column_Widths(grid, pad);
        // A header row (all head cells, above more than two columns) is
        // repeated at the top of every page the table runs on to.
        const bool header =
            widths.size() > 2 && std::all_of(grid[0].begin(), grid[0].end(),
                                             [](const Cell& c) { return c.head || c.text.isEmpty(); });
        auto height = [&](const std::vector<Cell>& row) {
            double h = 0;
            for (size_t c = 0; c < row.size(); ++c)
                h = std::max(
                    h, Text_Height(row[c].text, row[c].head ? small_bold_ : small_, widths[c] - 2 * pad));
            return h + pad;
        };
        const double header_height = header ? height(grid[0]) : 0;
        Need(header_height + small_.fm.height() * 2);
        for (size_t r = 0; r < grid.size(); ++r) {
            const double h = height(grid[r]);
            if (y_ + h > bottom_ && y_ > 0) {
                New_Page();
                if (header && r > 0) Draw_Row(grid[0], widths, header_height, pad);
            }
            Draw_Row(grid[r], widths, h, pad);
        }
        y_ += Pt(8);
    }

    void Draw_Row(const std::vector<Cell>& row, const std::vector<double>& widths, double h, double pad) {
        double x = 0;
        for (size_t c = 0; c < row.size(); ++c) {
            const QRectF box(x, y_, widths[c], h);
            if (row[c].head) p_.fillRect(box, QColor(0xee, 0xee, 0xee));
            p_.setPen(QPen(QColor(0xbb, 0xbb, 0xbb), Pt(0.5)));
            p_.drawRect(box);
            p_.setPen(Qt::black);
            Draw_Text(box.adjusted(pad, pad / 2, -pad, 0), row[c].text, row[c].head ? small_bold_ : small_);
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
    Face body_, small_, small_bold_, h1_, h2_, h3_;
    int dpi_ = 300;
    double width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 1;
};

}  // namespace

std::string Save_Report_Pdf(const std::string& project_path, const std::string& file,
                            const std::string& date_text, const Text_List& texts, char decimal_separator,
                            const Report_Options& options) {
    const Report_Result r = Commissioning_Report(project_path, date_text, texts, decimal_separator, options);
    if (!r.error.empty()) return r.error;
    pugi::xml_document page;
    if (!page.load_string(r.html.c_str()))
        return "the report page could not be read back";  // never: the page is ours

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
    return Write_Output_File(project_path, file,
                             std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace ks
