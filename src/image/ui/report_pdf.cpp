#include "image/ui/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "core/vendor.h"
#include "platform/safe_save.h"
#include "tables/ui/data_map_window.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// The map at three times its screen size, so the cells and their numbers
// stay sharp when printed.
QImage Map_Picture(const Data_Map& map, const TextTable& texts) {
    constexpr int scale = 3;
    QImage picture(Data_Map_Picture_Size() * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDevicePixelRatio(scale);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    Paint_Data_Map(p, map, texts, Qt::black);
    return picture;
}

// The rich text sizes a table by its contents and reads no CSS width: the
// tables of rows get the page's width, as a browser gives them, and a
// smaller type, so their many columns are not squeezed to a few letters a
// line.
void Fit_Row_Tables(QTextDocument& doc) {
    QTextCharFormat small;
    small.setFontPointSize(7.5);
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->columns() <= 2) continue;  // the facts tables stay as they are
        QTextTableFormat f = table->format();
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        table->setFormat(f);
        QTextCursor all = table->firstCursorPosition();
        all.setPosition(table->lastPosition(), QTextCursor::KeepAnchor);
        all.mergeCharFormat(small);
    }
}

// The pages up to the last that shows something: the rich text counts one
// more for the empty paragraph it keeps after a closing table.
int Pages_With_Content(const QTextDocument& doc) {
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    qreal bottom = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!b.text().isEmpty()) bottom = std::max(bottom, layout->blockBoundingRect(b).bottom());
    const int pages = static_cast<int>(std::ceil(bottom / doc.pageSize().height()));
    return std::clamp(pages, 1, std::max(1, doc.pageCount()));
}

// Lays the document out on the writer's pages as they are (the rich text's
// own printing adds 2 cm margins a side, a fifth of the width) and prints
// each page with a footer: the report's title and "page/pages", so loose
// sheets of the hand-over still tell where they belong.
void Print_Pages(QTextDocument& doc, QPdfWriter& pdf, const QString& footer) {
    const QFont footer_font(doc.defaultFont().family(), 7);
    const int footer_height = QFontMetrics(footer_font, &pdf).height() * 2;
    doc.documentLayout()->setPaintDevice(&pdf);
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(0);
    doc.rootFrame()->setFrameFormat(frame);
    const QSizeF page(pdf.width(), pdf.height() - footer_height);
    doc.setPageSize(page);
    const int pages = Pages_With_Content(doc);
    QPainter p(&pdf);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) pdf.newPage();
        const QRectF view(0, i * page.height(), page.width(), page.height());
        p.save();
        p.translate(0, -view.top());
        p.setClipRect(view);
        ctx.clip = view;
        doc.documentLayout()->draw(&p, ctx);
        p.restore();
        p.setFont(footer_font);
        p.setPen(Qt::black);
        const QRectF foot(0, page.height(), page.width(), footer_height);
        p.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, footer);
        p.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                   QString::number(i + 1) + QLatin1Char('/') + QString::number(pages));
    }
}

}  // namespace

std::string Save_Report_Pdf(const std::string& project_path, const std::string& file, const std::string& date_text,
                            const TextTable& texts, char decimal_separator, const Report_Options& options) {
    Report_Options o = options;
    o.map_as_image = true;
    const Report_Result r = Commissioning_Report(project_path, date_text, texts, decimal_separator, o);
    if (!r.error.empty()) return r.error;

    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(Report_Map_Image)),
                    Map_Picture(r.map, texts));
    doc.setHtml(QString::fromStdString(r.html));
    Fit_Row_Tables(doc);

    // Written to memory first: the file is then saved as every file is, so
    // a failure never leaves half a PDF over an earlier report.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        // Landscape: the KNX list's columns fit across the page.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 10, 12, 6),
                                      QPageLayout::Millimeter));
        pdf.setTitle(QString::fromStdString(texts[added_text::Report_Title]));
        pdf.setCreator(QStringLiteral("Keystrel ") + QString::fromLatin1(Program_Version));
        Print_Pages(doc, pdf, QString::fromStdString(texts[added_text::Report_Title] + " - " + r.project_name));
    }
    return Write_File_Atomic(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace ks
