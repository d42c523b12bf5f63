// Every window in each shipped language: picked in the software options,
// applied to every window by Change_Language, and measured. A caption, label,
// check box, button, tab or grid header whose text is wider than its widget
// in the window's own font is cut; so is a widget pushed past its parent's
// edge, and a window must keep its size. A text the English already cuts may
// be cut in a translation too, but no more than in English.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <filesystem>
#include <map>
#include <set>

#include "app/ui/soft_options.h"
#include "core/text_util.h"
#include "session/project_file_id.h"
#include "settings/ui/par_gen_dialog.h"
#include "support/program_window.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "texts/language_files.h"
#include "texts/text_table.h"
#include "widgets/ui/click_label.h"
#include "widgets/ui/ks_dialog.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

// Where a text must fit: `needed` pixels into `available`.
struct Fit {
    int needed = 0;
    int available = 0;
    QString what;
    bool Cut() const { return needed > available; }
};
// A widget, or one section or tab of it (index), or one of its edges.
using Key = std::pair<const QObject*, int>;
constexpr int Right_Edge = -1, Bottom_Edge = -2, Window_Width = -3, Window_Height = -4, Wrapped = -5;

QString Name(const QWidget* w) {
    QString n =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return w->window()->objectName() + "/" + n;
}

QString Plain(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

int Text_Width(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

const QChar kEllipsis(0x2026);

void Measure_Widget(QWidget* w, std::map<Key, Fit>& out) {
    if (QWidget* p = w->parentWidget(); p && !w->isWindow()) {
        const QRect g = w->geometry();
        out[{w, Right_Edge}] = {g.right() + 1, p->width(), Name(w) + " right edge"};
        out[{w, Bottom_Edge}] = {g.bottom() + 1, p->height(), Name(w) + " bottom edge"};
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString text = Plain(l->text());
        if (text.trimmed().isEmpty()) return;
        if (l->wordWrap()) {
            out[{w, Wrapped}] = {l->heightForWidth(l->width()), l->height(), Name(w) + " \"" + text + "\""};
        } else {
            const QMargins m = l->contentsMargins();
            out[{w, 0}] = {Text_Width(l->fontMetrics(), text) + m.left() + m.right() + 2 * l->margin() +
                               std::max(l->indent(), 0),
                           l->width(), Name(w) + " \"" + text + "\""};
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().trimmed().isEmpty()) return;
        // A caption shortened with an ellipsis is cut whatever its width.
        const int needed = b->text().contains(kEllipsis) ? b->width() + 1 : b->sizeHint().width();
        out[{w, 0}] = {needed, b->width(), Name(w) + " \"" + b->text() + "\""};
    } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
        int needed = 0;
        QString texts;
        for (int i = 0; i < tb->count(); ++i) {
            needed += tb->tabRect(i).width();
            texts += " \"" + tb->tabText(i) + "\"";
        }
        const int available = tb->parentWidget() ? tb->parentWidget()->width() : tb->width();
        out[{w, 0}] = {std::max(needed, tb->sizeHint().width()), available, Name(w) + texts};
    } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
        if (h->orientation() != Qt::Horizontal || !h->model()) return;
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty()) continue;
            out[{w, i}] = {Text_Width(h->fontMetrics(), text) + margin, h->sectionSize(i),
                           Name(w) + " column \"" + text + "\""};
        }
    }
}

// Every window measured as a person sees it: built, shown, and every page
// of every tab widget brought to the front in turn.
std::map<Key, Fit> Measure_Window(QWidget* win) {
    std::map<Key, Fit> out;
    out[{win, Window_Width}] = {win->width(), win->width(), win->objectName() + " width"};
    out[{win, Window_Height}] = {win->height(), win->height(), win->objectName() + " height"};
    auto measure_visible = [&] {
        QApplication::processEvents();
        for (QWidget* w : win->findChildren<QWidget*>())
            if (w->isVisibleTo(win) && !w->isWindow()) Measure_Widget(w, out);
    };
    measure_visible();
    for (QTabWidget* tw : win->findChildren<QTabWidget*>()) {
        if (!tw->isVisibleTo(win)) continue;
        const int current = tw->currentIndex();
        for (int i = 0; i < tw->count(); ++i) {
            tw->setCurrentIndex(i);
            measure_visible();
        }
        tw->setCurrentIndex(current);
    }
    return out;
}

// The texts a window shows, for telling whether a language change reached it.
QStringList Texts(QWidget* win) {
    QStringList t{win->windowTitle()};
    for (QWidget* w : win->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            t << l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            t << b->text() << b->toolTip();
        else if (auto* tb = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tb->count(); ++i) t << tb->tabText(i);
        else if (auto* panel = qobject_cast<Collapsible_Panel*>(w))
            t << panel->Title();
        else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i) t << h->model()->headerData(i, h->orientation()).toString();
    }
    return t;
}

// The English texts the language gives another wording at every index that
// holds them: a widget still showing one after the change was missed.
std::set<QString> Always_Translated(const Text_List& table) {
    std::map<QString, bool> all;
    for (int i = 0; i < table.Size(); ++i) {
        const QString en = QString::fromUtf8(Default_Text(i));
        if (en.trimmed().isEmpty()) continue;
        bool& translated = all.try_emplace(en, true).first->second;
        translated = translated && table[i] != Default_Text(i);
    }
    std::set<QString> out;
    for (const auto& [en, translated] : all)
        if (translated) out.insert(en);
    return out;
}

struct Shipped_Program : test::Program {
    // `show_all`: every window built and shown at once, for measuring.
    explicit Shipped_Program(bool show_all = true)
        : test::Program([](const test::TempDir& dir) {
              fs::create_directories(To_Path(dir / "LANGUAGE"));
              for (const auto& e : fs::directory_iterator(KEYSTREL_LANGUAGE_DIR))
                  fs::copy_file(e.path(), fs::path(To_Path(dir / "LANGUAGE")) / e.path().filename());
          }) {
        windows.push_back(win.get());
        if (!show_all) return;
        for (QWidget* w : win->Dialogs())
            if (auto* d = qobject_cast<Ks_Dialog*>(w)) {
                d->Ensure_Built();
                windows.push_back(d);
            }
        for (QWidget* w : windows) w->show();
        QApplication::processEvents();
    }
    ~Shipped_Program() {
        for (QWidget* w : windows)
            if (w != win.get()) w->hide();
    }
    // Picks a language as a person does: the options dialog, a click on its
    // name, Yes to the question.
    // The slots name each language in its own words.
    void Pick(const QString& language) {
        TFSoftOptions* o = win->FSoftOptions;
        const QString shown = QString::fromStdString(Native_Language_Name(language.toStdString()));
        for (auto* name : o->L_L) {
            if (name->isHidden() || name->text() != shown) continue;
            msg.answers = {true};
            QTest::mouseClick(name, Qt::LeftButton);
            return;
        }
        QFAIL(qPrintable("no slot shows " + language));
    }
    std::vector<QWidget*> windows;
};

}  // namespace

class LanguageFitTest : public QObject {
    Q_OBJECT
private slots:
    void optionsListTheShippedLanguagesWithFlags();
    void everyWindowFitsAndFollowsTheLanguage_data();
    void everyWindowFitsAndFollowsTheLanguage();
    void theChoiceIsStoredByOk();
    void qtOwnTextsAndSectionHeadersFollow_data();
    void qtOwnTextsAndSectionHeadersFollow();
};

void LanguageFitTest::optionsListTheShippedLanguagesWithFlags() {
    Shipped_Program p;
    TFSoftOptions* o = p.win->FSoftOptions;
    o->hide();
    o->show();  // a showing lists the folder afresh
    QCOMPARE(o->L_Page_Lang->text(), QStringLiteral("Page 1 / 1"));
    QStringList names;
    for (int k = 0; k < TFSoftOptions::Slots; ++k) {
        if (o->L_L[k]->isHidden()) continue;
        names << o->L_L[k]->text();
        QVERIFY2(!o->I_L[k]->isHidden() && !o->I_L[k]->pixmap().isNull(), qPrintable(o->L_L[k]->text()));
        // The flag's key colour is transparent: its corner shows the dialog.
        const QImage flag = o->I_L[k]->pixmap().toImage();
        QCOMPARE(flag.pixelColor(0, flag.height() - 1).alpha(), 0);
        QVERIFY(flag.pixelColor(flag.width() / 2, flag.height() / 2).alpha() == 255);
    }
    QCOMPARE(names, (QStringList{"English", "Deutsch", "Italiano"}));
    QVERIFY(o->Btn_Next->isHidden() && o->Btn_Prev->isHidden());
}

void LanguageFitTest::everyWindowFitsAndFollowsTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("German");
    QTest::newRow("Italian") << QStringLiteral("Italian");
}

void LanguageFitTest::everyWindowFitsAndFollowsTheLanguage() {
    QFETCH(QString, language);
    Shipped_Program p;
    std::map<Key, Fit> english;
    std::map<QWidget*, QStringList> english_texts;
    for (QWidget* w : p.windows) {
        english.merge(Measure_Window(w));
        english_texts[w] = Texts(w);
    }

    p.Pick(language);
    QCOMPARE(p.win->FSoftOptions->Language_In_Use, language.toStdString());
    QStringList faults, unchanged;
    const std::set<QString> translated = Always_Translated(p.st.Text_Table);
    for (QWidget* w : p.windows) {
        const QStringList now = Texts(w);
        if (now == english_texts[w]) unchanged << w->objectName();
        // Widgets are listed in the same order in both languages.
        for (qsizetype k = 0; k < now.size() && k < english_texts[w].size(); ++k)
            if (now[k] == english_texts[w][k] && translated.count(now[k]))
                unchanged << w->objectName() + ": \"" + now[k] + "\"";
        for (const auto& [key, fit] : Measure_Window(w)) {
            const auto en = english.find(key);
            const bool grew = key.second == Window_Width || key.second == Window_Height;
            if (grew) {
                if (en != english.end() && fit.needed != en->second.needed)
                    faults << QStringLiteral("%1: %2 in English, %3 now")
                                  .arg(fit.what)
                                  .arg(en->second.needed)
                                  .arg(fit.needed);
                continue;
            }
            if (!fit.Cut()) continue;
            if (en != english.end() && en->second.Cut() && fit.needed <= en->second.needed) continue;
            faults << QStringLiteral("%1: needs %2, has %3").arg(fit.what).arg(fit.needed).arg(fit.available);
        }
    }
    QVERIFY2(unchanged.isEmpty(), qPrintable("windows or texts still in English: " + unchanged.join(", ")));
    for (const QString& f : faults) qInfo("%s: %s", qPrintable(language), qPrintable(f));
    QVERIFY2(faults.isEmpty(),
             qPrintable(language + ": " + QString::number(faults.size()) + " texts cut, listed above"));

    // Back to English: every window shows exactly what it showed before.
    p.Pick(QStringLiteral("English"));
    for (QWidget* w : p.windows) QCOMPARE(Texts(w), english_texts[w]);
}

void LanguageFitTest::theChoiceIsStoredByOk() {
    Shipped_Program p(false);
    test::ModalWatch watch([&p](QWidget*) {
        p.Pick(QStringLiteral("Italian"));
        QTest::mouseClick(p.win->FSoftOptions->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(p.win->Btn_Opz, Qt::LeftButton);
    QVERIFY(watch.Seen());
    QVERIFY2(
        QString::fromStdString(p.Settings()).contains("<lastlang><language>Italian</language></lastlang>"),
        p.Settings().c_str());
    QCOMPARE(p.st.Language_Name, std::string("Italian"));
}

void LanguageFitTest::qtOwnTextsAndSectionHeadersFollow_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << QStringLiteral("German") << QStringLiteral("&Ja")
                            << QStringLiteral("Abbrechen");
    QTest::newRow("Italian") << QStringLiteral("Italian") << QStringLiteral("&S\u00ec")
                             << QStringLiteral("Annulla");
}

// The question boxes' standard buttons and the file dialogs are Qt's own:
// its catalogue follows a pick, back to English too. The settings dialog's
// numbered section headers, painted rather than labels, follow as well.
void LanguageFitTest::qtOwnTextsAndSectionHeadersFollow() {
    QFETCH(QString, language);
    QFETCH(QString, yes);
    QFETCH(QString, cancel);
    auto buttons = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::Cancel)->text()};
    };
    Shipped_Program p(false);
    auto* settings = qobject_cast<TFParGen*>(p.win->Dialog(Project_File_Id::ParGen));
    settings->Ensure_Built();
    p.win->FSoftOptions->show();
    const QStringList english = buttons();
    QCOMPARE(english, (QStringList{"&Yes", "Cancel"}));
    QCOMPARE(settings->CP_Ethernet_Connection->Title(), QStringLiteral("1. Ethernet Connection"));

    p.Pick(language);
    QCOMPARE(buttons(), (QStringList{yes, cancel}));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:") == QStringLiteral("File &name:"),
             false);
    for (auto [panel, number, index] :
         {std::tuple{settings->CP_Ethernet_Connection, 1, 929}, std::tuple{settings->CP_S7_Protocol, 2, 406},
          std::tuple{settings->CP_KNX, 3, 627}})
        QCOMPARE(panel->Title(), QString::number(number) + ". " + QString::fromStdString(p.st.Text(index)));
    QVERIFY(settings->CP_Ethernet_Connection->Title() != QStringLiteral("1. Ethernet Connection"));

    p.Pick(QStringLiteral("English"));
    QCOMPARE(buttons(), english);
    QCOMPARE(settings->CP_Ethernet_Connection->Title(), QStringLiteral("1. Ethernet Connection"));
    p.win->FSoftOptions->hide();
}

QTEST_MAIN(LanguageFitTest)
#include "language_fit_test.moc"
