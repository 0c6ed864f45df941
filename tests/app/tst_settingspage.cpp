// SPDX-License-Identifier: GPL-3.0-or-later
// The settings page: its layout, the bevel buttons, the boxes and their spinners, the
// colour buttons, what Apply, Cancel and Defaults do to the records, the sample panels,
// the board and the tiles, and the focus a keyboard player sees.

#include "support/Board.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolButton>
#include <cmath>
#include <deque>
#include <map>

namespace {

// The controls of the page by their design names.
QWidget* Control(TForm1& f, const QString& name) {
#define C(n)                                                                                       \
    { QStringLiteral(#n), f.Page->n }
    const std::map<QString, QWidget*> all{{QStringLiteral("Panel2"), f.Panel2},
                                          C(Panel5),
                                          C(p1),
                                          C(Button3),
                                          C(Button4),
                                          C(Panel9),
                                          C(Edit4),
                                          C(UpDown4),
                                          C(Panel8),
                                          C(Edit3),
                                          C(UpDown3),
                                          C(Button6),
                                          C(Button1),
                                          C(Panel6),
                                          C(p11),
                                          C(Button10),
                                          C(Button11),
                                          C(Panel10),
                                          C(Edit5),
                                          C(UpDown5),
                                          C(Panel11),
                                          C(Edit6),
                                          C(UpDown6),
                                          C(Panel4),
                                          C(UpDown1),
                                          C(Edit1),
                                          C(Panel7),
                                          C(Button9),
                                          C(Button14),
                                          C(Button13),
                                          C(VideoPanel),
                                          {QStringLiteral("Panel1"), f.Panel1}};
#undef C
    if (name == QLatin1String("window")) return f.Client();
    const auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

int TabOrderOf(QWidget* w) {
    if (auto* p = dynamic_cast<TPanel*>(w)) return p->TabOrder;
    if (auto* b = dynamic_cast<TButton*>(w)) return b->TabOrder;
    if (auto* e = dynamic_cast<TEdit*>(w)) return e->TabOrder;
    if (auto* u = dynamic_cast<TUpDown*>(w)) return u->TabOrder;
    return -1;
}

// Empty when the two records hold the same 568 bytes, else the first offset that differs.
QString RecordDiff(const TSettings& a, const TSettings& b) {
    const QByteArray x = SettingsToBytes(a);
    const QByteArray y = SettingsToBytes(b);
    for (qsizetype n = 0; n < x.size(); ++n)
        if (x[n] != y[n])
            return QStringLiteral("offset 0x%1: %2 vs %3")
                .arg(n, 3, 16, QLatin1Char('0'))
                .arg(quint8(x[n]))
                .arg(quint8(y[n]));
    return {};
}

bool AtBack(QWidget* w) {
    for (QObject* o : w->parentWidget()->children())
        if (auto* sibling = qobject_cast<QWidget*>(o)) return sibling == w;
    return false;
}

bool InFront(QWidget* w) {
    const QObjectList& all = w->parentWidget()->children();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* sibling = qobject_cast<QWidget*>(*it)) return sibling == w;
    return false;
}

void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The face-down group of the page, or the face-up one.
const TFaceGroup& GroupOf(TForm1& f, bool faceDown) {
    return faceDown ? f.Page->FaceDown : f.Page->FaceUp;
}

QToolButton* Arrow(TUpDown* spinner, Qt::ArrowType type) {
    for (auto* b : spinner->findChildren<QToolButton*>())
        if (b->arrowType() == type) return b;
    return nullptr;
}

void ClickUp(TUpDown* spinner) { Click(Arrow(spinner, Qt::UpArrow)); }
void ClickDown(TUpDown* spinner) { Click(Arrow(spinner, Qt::DownArrow)); }

// Every tile in play shows the face-down look of p1 as it stands.
void CheckTilesFaceDown(TForm1& f) {
    for (tcl* tile : TilesInPlay(f)) {
        QCOMPARE(tile->Frame(), f.Page->p1->Frame());
        QCOMPARE(tile->Color(), f.Page->p1->Color());
    }
}

// A tile of the board in play with a partner of the same colour elsewhere.
std::pair<tcl*, tcl*> APair(TForm1& f) {
    const auto tiles = TilesInPlay(f);
    for (tcl* a : tiles)
        for (tcl* b : tiles)
            if (a != b && a->HiddenColor == b->HiddenColor) return {a, b};
    return {nullptr, nullptr};
}

// The contrast ratio of two colours, from their relative luminance, as WCAG defines both.
double Contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of a picture reached from a start through pixels that are not in a mask.
std::vector<bool> Reach(const QImage& picture, const std::vector<bool>& mask, QPoint start) {
    const int w = picture.width(), h = picture.height();
    std::vector<bool> reached(std::size_t(w * h), false);
    std::vector<QPoint> next{start};
    while (!next.empty()) {
        const QPoint p = next.back();
        next.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
        const std::size_t at = std::size_t(p.y() * w + p.x());
        if (reached[at] || mask[at]) continue;
        reached[at] = true;
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            next.push_back(p + step);
    }
    return reached;
}

// What the focus adds to a control, from two pictures of it and what lies around it, one
// with the focus and one without: whether the pixels that changed by 3:1 or more close its
// middle off from the edge of the picture, and the least contrast between such a pixel and
// a pixel beside it, inside or outside, that did not.
struct Ring {
    bool closed = false;
    double least = 21;
};

Ring RingOf(const QImage& with, const QImage& without) {
    const int w = with.width(), h = with.height();
    std::vector<bool> changed(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            changed[std::size_t(y * w + x)] =
                Contrast(with.pixelColor(x, y), without.pixelColor(x, y)) >= 3.0;
    QPoint middle(w / 2, h / 2);
    while (middle.x() > 0 && changed[std::size_t(middle.y() * w + middle.x())]) middle.rx()--;
    const std::vector<bool> inside = Reach(with, changed, middle);
    const std::vector<bool> outside = Reach(with, changed, QPoint(0, 0));
    Ring ring;
    ring.closed = !inside[0];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!changed[std::size_t(y * w + x)]) continue;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = QPoint(x, y) + step;
                if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                const std::size_t at = std::size_t(q.y() * w + q.x());
                if (inside[at] || outside[at])
                    ring.least =
                        std::min(ring.least, Contrast(with.pixelColor(x, y), with.pixelColor(q)));
            }
        }
    return ring;
}

// A control of the window with three pixels of what lies around it, as the window shows it.
QImage WithSurroundings(TForm1& f, QWidget* control) {
    const QPoint at = control->mapTo(&f, QPoint(-3, -3));
    return f.grab(QRect(at, control->size() + QSize(6, 6)))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The defaults with other looks, spacing and background, for a settings file.
TSettings OtherLooks() {
    TSettings record;
    {
        GameFixture first;
        record = first->DefaultSettings;
    }
    record.Spacing = 9;
    record.BackColor = RGB(1, 2, 3);
    record.DownColor = RGB(4, 5, 6);
    record.DownFrame = {bsSingle, 3, 4, bvLowered, bvLowered};
    record.UpFrame = {bsNone, 2, 5, bvSpace, bvNone};
    return record;
}

constexpr TColor Picked = RGB(30, 160, 90);
constexpr TColor PickedBack = RGB(200, 100, 50);

} // namespace

class SettingsPageTest : public QObject {
    Q_OBJECT

    std::vector<TColor> dialogOpenedWith;            // the colour the dialog showed at each opening
    std::deque<std::optional<TColor>> dialogAnswers; // nothing = the player cancels

    // The unapplied changes most tests work with: one bevel, two widths, the spacing and
    // both colours.
    void MakeChanges(TForm1& f) {
        Click(f.Page->Button4);     // p1 outer: raised -> space
        Click(f.Page->Button10);    // p11 inner: lowered -> none
        ClickUp(f.Page->UpDown4);   // p1 bevel width 2 -> 3
        ClickUp(f.Page->UpDown6);   // p11 border width 0 -> 1
        ClickDown(f.Page->UpDown1); // spacing 5 -> 4
        dialogAnswers = {Picked, PickedBack};
        Click(f.Page->Button6);
        Click(f.Page->Button1);
    }

private slots:
    void init() {
        dialogOpenedWith.clear();
        dialogAnswers.clear();
        runtime::Seams().ColourDialog = [this](TColor initial) -> std::optional<TColor> {
            dialogOpenedWith.push_back(initial);
            if (dialogAnswers.empty()) return std::nullopt;
            const auto answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            return answer;
        };
    }

    // --- Layout -------------------------------------------------------------------------

    void layout_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry"); // when it does not fill its parent
        QTest::addColumn<int>("tabOrder");
        QTest::addColumn<QString>("caption"); // a button's or panel's caption, a box's text; * any
        QTest::addColumn<qint64>("color");    // -1: not a coloured control
        QTest::addColumn<QString>("frame");   // a panel's BorderStyle..BevelOuter
        QTest::addColumn<int>("alignment");   // a captioned panel's
        const int centred = int(Qt::AlignCenter);
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const qint64 none = -1;
        const qint64 teal = clTeal;
        const qint64 face = clBtnFace;
        auto row = [](const char* name, const char* parent, QRect geometry, int tab,
                      const QString& caption, qint64 color, const char* frame, int alignment) {
            QTest::newRow(name) << QString::fromLatin1(parent) << geometry << tab << caption
                                << color << QString::fromLatin1(frame) << alignment;
        };
        const QString box1 = QStringLiteral("  Глубина рамок");
        const QString box2 = QStringLiteral("  Ширина границ");
        const QString box3 = QStringLiteral("  Между панелями");
        row("Panel2", "window", QRect(0, 0, -1, -1), 1, QString(), qint64(clGray), "0,0,1,0,1", 0);
        row("Panel5", "Panel2", {8, 8, 489, 105}, 0, QString(), teal, "0,0,1,1,2", 0);
        row("p1", "Panel5", {8, 8, 151, 89}, 4, QStringLiteral("Одноцветные панельки"),
            qint64(RGB(64, 0, 64)), "0,0,2,0,2", centred);
        row("Button3", "Panel5", {168, 8, 151, 25}, 0, QStringLiteral("Внутренняя рамка"), none, "",
            0);
        row("Button4", "Panel5", {168, 40, 151, 25}, 1, QStringLiteral("Внешняя рамка"), none, "",
            0);
        row("Panel9", "Panel5", {168, 72, 151, 25}, 2, box1, face, "0,0,1,0,2", left);
        row("Edit4", "Panel9", {104, 2, 25, 21}, 0, QStringLiteral("2"), face, "", 0);
        row("UpDown4", "Panel9", {129, 2, 15, 21}, 1, QString(), none, "", 0);
        row("Panel8", "Panel5", {328, 8, 151, 25}, 3, box2, face, "0,0,1,0,2", left);
        row("Edit3", "Panel8", {104, 2, 25, 21}, 0, QStringLiteral("0"), face, "", 0);
        row("UpDown3", "Panel8", {129, 2, 15, 21}, 1, QString(), none, "", 0);
        row("Button6", "Panel5", {328, 40, 151, 25}, 5, QStringLiteral("Цвет панелек"), none, "",
            0);
        row("Button1", "Panel5", {328, 72, 153, 25}, 6, QStringLiteral("Цвет фона"), none, "", 0);
        row("Panel6", "Panel2", {8, 120, 489, 105}, 1, QString(), teal, "0,0,1,1,2", 0);
        row("p11", "Panel6", {8, 8, 151, 89}, 0, QStringLiteral("Цветные панельки"),
            qint64(RGB(255, 0, 0)), "0,0,2,1,2", centred);
        row("Button10", "Panel6", {168, 8, 151, 25}, 1, QStringLiteral("Внутренняя рамка"), none,
            "", 0);
        row("Button11", "Panel6", {168, 40, 151, 25}, 2, QStringLiteral("Внешняя рамка"), none, "",
            0);
        row("Panel10", "Panel6", {168, 72, 151, 25}, 3, box1, face, "0,0,1,0,2", left);
        row("Edit5", "Panel10", {104, 2, 25, 21}, 0, QStringLiteral("2"), face, "", 0);
        row("UpDown5", "Panel10", {129, 2, 15, 21}, 1, QString(), none, "", 0);
        row("Panel11", "Panel6", {328, 8, 151, 25}, 4, box2, face, "0,0,1,0,2", left);
        row("Edit6", "Panel11", {104, 2, 25, 21}, 0, QStringLiteral("0"), face, "", 0);
        row("UpDown6", "Panel11", {129, 2, 15, 21}, 1, QString(), none, "", 0);
        row("Panel4", "Panel6", {328, 40, 151, 25}, 5, box3, face, "0,0,1,0,2", left);
        row("UpDown1", "Panel4", {129, 2, 15, 21}, 0, QString(), none, "", 0);
        row("Edit1", "Panel4", {104, 2, 25, 21}, 1, QStringLiteral("5"), face, "", 0);
        row("Panel7", "Panel2", {8, 232, 489, 41}, 2, QString(), teal, "0,0,1,1,2", 0);
        row("Button9", "Panel7", {8, 8, 151, 25}, 0, QStringLiteral("По умолчанию"), none, "", 0);
        row("Button14", "Panel7", {168, 8, 151, 25}, 1, QStringLiteral("Отмена"), none, "", 0);
        row("Button13", "Panel7", {328, 8, 151, 25}, 2, QStringLiteral("Применить"), none, "", 0);
        // The media player's display area; what it shows is the music's business.
        row("VideoPanel", "Panel2", {200, 208, 0, 0}, 3, QStringLiteral("*"), none, "", 0);
    }

    void layout() {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(int, tabOrder);
        QFETCH(QString, caption);
        QFETCH(qint64, color);
        QFETCH(QString, frame);
        QFETCH(int, alignment);

        GameFixture game;
        game.FinishStartup();
        game->N6->Click(); // the page as the player sees it
        SetClientSize(game.form(), 504, 280);
        QWidget* w = Control(game.form(), QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), Control(game.form(), parent));
        // The page fills the client area whatever its size.
        QCOMPARE(w->geometry(), geometry.width() < 0 ? w->parentWidget()->rect() : geometry);
        QCOMPARE(TabOrderOf(w), tabOrder);
        QVERIFY(!w->isHidden());
        QCOMPARE(w->font(), game->font()); // the page speaks in the window's font

        if (auto* panel = dynamic_cast<TPanel*>(w)) {
            if (caption != QLatin1String("*")) QCOMPARE(panel->Caption(), caption);
            if (color >= 0) QCOMPARE(panel->Color(), TColor(color));
            if (!frame.isEmpty()) QCOMPARE(FrameText(panel->Frame()), frame);
            if (alignment) QCOMPARE(int(panel->Alignment()), alignment);
        } else if (auto* button = dynamic_cast<TButton*>(w)) {
            QCOMPARE(button->Caption(), caption);
            // No button answers Enter or Escape for the page.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        } else if (auto* box = dynamic_cast<TEdit*>(w)) {
            QCOMPARE(box->Text(), caption);
            QVERIFY(box->isReadOnly());
            QVERIFY(box->hasFrame());
            QCOMPARE(box->palette().color(QPalette::Base), ToQColor(TColor(color), box->palette()));
            // In the colour of its box panel.
            const auto* boxPanel = dynamic_cast<TPanel*>(box->parentWidget());
            QVERIFY(boxPanel);
            QCOMPARE(box->palette().color(QPalette::Base),
                     ToQColor(boxPanel->Color(), boxPanel->palette()));
        } else {
            QVERIFY(dynamic_cast<TUpDown*>(w));
        }
    }

    // Every caption can be read whole in the window's font: inside its button, inside the
    // sample panels' frames, and in front of the box of a box panel.
    void captionsFit() {
        GameFixture game;
        game.FinishStartup();
        const QFontMetrics metrics(game->font());
        for (TButton* b : game->Panel2->findChildren<TButton*>())
            QVERIFY2(metrics.horizontalAdvance(b->Caption()) + 8 <= b->width(),
                     qPrintable(b->Caption()));
        for (TPanel* sample : {game->Page->p1, game->Page->p11})
            QVERIFY2(metrics.horizontalAdvance(sample->Caption()) <= sample->InnerRect().width(),
                     qPrintable(sample->Caption()));
        for (TEdit* box : game->Panel2->findChildren<TEdit*>()) {
            const auto* boxPanel = dynamic_cast<TPanel*>(box->parentWidget());
            QVERIFY(boxPanel);
            QVERIFY2(boxPanel->InnerRect().left() +
                             metrics.horizontalAdvance(boxPanel->Caption()) <=
                         box->x(),
                     qPrintable(QStringLiteral("%1 (font %2)")
                                    .arg(boxPanel->Caption(), QFontInfo(game->font()).family())));
        }
    }

    // The keyboard walks the page as the tab orders say, parent by parent.
    void tabWalk() {
        GameFixture game;
        game.FinishStartup();
        game->N6->Action()->trigger();
        std::vector<QWidget*> expected;
        std::function<void(QWidget*)> walk = [&](QWidget* parent) {
            std::vector<QWidget*> kids;
            for (QObject* o : parent->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && TabOrderOf(w) >= 0) kids.push_back(w);
            std::stable_sort(kids.begin(), kids.end(),
                             [](QWidget* a, QWidget* b) { return TabOrderOf(a) < TabOrderOf(b); });
            for (QWidget* w : kids) {
                if (w->focusPolicy() & Qt::TabFocus) expected.push_back(w);
                walk(w);
            }
        };
        walk(game->Panel2);
        QCOMPARE(expected.size(),
                 std::size_t(14)); // nine buttons and five boxes; the spinners take no focus

        QApplication::setActiveWindow(&game.form());
        expected.front()->setFocus(Qt::TabFocusReason);
        for (std::size_t n = 0; n < expected.size(); ++n) {
            QCOMPARE(QApplication::focusWidget(), expected[n]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    // Only the three groups widen with the window, keeping 7 pixels to its right edge.
    void resize_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("wider and taller") << QSize(800, 500);
        QTest::newRow("a little wider") << QSize(505, 280);
        QTest::newRow("much larger") << QSize(1200, 900);
    }

    void resize() {
        QFETCH(QSize, client);
        GameFixture game;
        game.FinishStartup();
        game->N6->Click();
        SetClientSize(game.form(), 504, 280);
        std::map<QWidget*, QRect> before;
        for (QWidget* w : game->Panel2->findChildren<QWidget*>()) before[w] = w->geometry();

        SetClientSize(game.form(), client.width(), client.height());
        QCOMPARE(game->Panel2->geometry(), game->Client()->rect());
        for (auto [w, old] : before) {
            const bool group =
                w == game->Page->Panel5 || w == game->Page->Panel6 || w == game->Page->Panel7;
            const QRect expected =
                group ? QRect(old.topLeft(), QSize(client.width() - 7 - old.x(), old.height()))
                      : old;
            QCOMPARE(w->geometry(), expected);
        }
        // And back again.
        SetClientSize(game.form(), 504, 280);
        for (auto [w, old] : before) QCOMPARE(w->geometry(), old);
    }

    // --- Bevel buttons ------------------------------------------------------------------

    void bevelButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("faceDown"); // of the face-down group, else of the face-up one
        QTest::addColumn<bool>("inner");    // the inner bevel's button, else the outer one's
        QTest::addColumn<int>("start");     // the kind the settings hold when the page opens
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        const std::map<int, int> next{{0, 2}, {2, 3}, {3, 1}, {1, 0}, {7, 7}, {255, 255}};
        struct Button {
            const char* name;
            bool faceDown;
            bool inner;
        };
        for (const Button b : {Button{"Button3", true, true}, Button{"Button4", true, false},
                               Button{"Button10", false, true}, Button{"Button11", false, false}})
            for (auto [start, after] : next) {
                QTest::addRow("%s %d once", b.name, start)
                    << QString::fromLatin1(b.name) << b.faceDown << b.inner << start << 1 << after;
                QTest::addRow("%s %d four times", b.name, start)
                    << QString::fromLatin1(b.name) << b.faceDown << b.inner << start << 4 << start;
            }
        QTest::newRow("Button4 none twice")
            << QStringLiteral("Button4") << true << false << 0 << 2 << 3;
        QTest::newRow("Button11 none three times")
            << QStringLiteral("Button11") << false << false << 0 << 3 << 1;
    }

    void bevelButtons() {
        QFETCH(QString, button);
        QFETCH(bool, faceDown);
        QFETCH(bool, inner);
        QFETCH(int, start);
        QFETCH(int, presses);
        QFETCH(int, expected);
        GameFixture game;
        game.FinishStartup();
        TFrameStyle& frame = faceDown ? game->Settings.DownFrame : game->Settings.UpFrame;
        (inner ? frame.BevelInner : frame.BevelOuter) = std::uint8_t(start);
        game->N6->Action()->trigger();
        const TFaceGroup& group = GroupOf(game.form(), faceDown);
        QCOMPARE(Control(game.form(), button), inner ? group.InnerButton : group.OuterButton);
        TPanel* sample = group.Sample;
        TPanel* other = GroupOf(game.form(), !faceDown).Sample;
        const TSettings settings = game->Settings;
        const TPanelFrame otherFrame = other->Frame();
        const int otherBevel = inner ? sample->BevelOuter() : sample->BevelInner();

        for (int n = 0; n < presses; ++n) Click(inner ? group.InnerButton : group.OuterButton);

        QCOMPARE(int(inner ? sample->BevelInner() : sample->BevelOuter()), expected);
        QCOMPARE(int(inner ? sample->BevelOuter() : sample->BevelInner()), otherBevel);
        QCOMPARE(other->Frame(), otherFrame);
        QCOMPARE(RecordDiff(game->Settings, settings), QString()); // only Apply stores it
    }

    // A kind outside the four, from a settings file, survives the presses and the file.
    void unknownBevelFromFile() {
        TSettings record;
        {
            GameFixture first;
            record = first->DefaultSettings;
        }
        record.DownFrame.BevelInner = 9;
        GameFixture game(SettingsToBytes(record));
        game.FinishStartup();
        game->N6->Action()->trigger();
        QCOMPARE(game->Page->p1->BevelInner(), TBevelCut(9));
        Click(game->Page->Button3);
        QCOMPARE(game->Page->p1->BevelInner(), TBevelCut(9));
        Click(game->Page->Button13);
        game.Close();
        QCOMPARE(game.ReadFile(SettingsFileName).at(0x23), char(9));
    }

    // --- Boxes and spinners -------------------------------------------------------------

    void spinners_data() {
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::newRow("bevel width of p1") << "UpDown4"
                                           << "Edit4" << 1 << 10 << 2;
        QTest::newRow("border width of p1") << "UpDown3"
                                            << "Edit3" << 0 << 10 << 0;
        QTest::newRow("bevel width of p11") << "UpDown5"
                                            << "Edit5" << 1 << 10 << 2;
        QTest::newRow("border width of p11") << "UpDown6"
                                             << "Edit6" << 0 << 10 << 0;
        QTest::newRow("spacing") << "UpDown1"
                                 << "Edit1" << 0 << 15 << 5;
    }

    // Each step starts from the number shown, moves it by one, stays at the ends and writes
    // the number into the box, whose handler sets the value at once.
    void spinners() {
        QFETCH(QString, spinner);
        QFETCH(QString, box);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, position);
        GameFixture game;
        game.FinishStartup();
        auto* s = dynamic_cast<TUpDown*>(Control(game.form(), spinner));
        auto* e = dynamic_cast<TEdit*>(Control(game.form(), box));
        QVERIFY(s && e);
        QCOMPARE(s->Associate(), e);
        QCOMPARE(s->Min(), min);
        QCOMPARE(s->Max(), max);
        QCOMPARE(s->Position(), position);
        QVERIFY(Arrow(s, Qt::UpArrow) && Arrow(s, Qt::DownArrow));

        // What the box's handler sets.
        auto value = [&]() -> int {
            for (const bool faceDown : {true, false}) {
                const TFaceGroup& group = GroupOf(game.form(), faceDown);
                if (e == group.BevelBox) return group.Sample->BevelWidth();
                if (e == group.BorderBox) return group.Sample->BorderWidth();
            }
            return game->EditSettings.Spacing;
        };
        int changes = 0;
        QObject::connect(e, &QLineEdit::textChanged, e, [&] { ++changes; });

        // The page filled from settings that hold 3: the spinner steps from there.
        game->Settings.DownFrame.BevelWidth = 3;
        game->Settings.DownFrame.BorderWidth = 3;
        game->Settings.UpFrame.BevelWidth = 3;
        game->Settings.UpFrame.BorderWidth = 3;
        game->Settings.Spacing = 3;
        game->N6->Action()->trigger();
        QCOMPARE(e->Text(), QStringLiteral("3"));
        ClickUp(s);
        QCOMPARE(e->Text(), QStringLiteral("4"));
        QCOMPARE(value(), 4);

        for (int n = 4; n < max + 3; ++n) {
            ClickUp(s);
            QVERIFY(e->Text().toInt() <= max);
        }
        QCOMPARE(e->Text(), QString::number(max));
        QCOMPARE(value(), max);
        changes = 0;
        ClickUp(s); // at the end: nothing moves, the handler does not run
        QCOMPARE(e->Text(), QString::number(max));
        QCOMPARE(changes, 0);

        for (int n = 0; n < max - min + 3; ++n) {
            ClickDown(s);
            QVERIFY(e->Text().toInt() >= min);
        }
        QCOMPARE(e->Text(), QString::number(min));
        QCOMPARE(value(), min);

        // The arrow keys step while the box has the focus, and stop at the ends too.
        QApplication::setActiveWindow(&game.form());
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Down);
        QCOMPARE(e->Text(), QString::number(min));
        QTest::keyClick(e, Qt::Key_Up);
        QCOMPARE(e->Text(), QString::number(min + 1));
        QCOMPARE(value(), min + 1);
        for (int n = 0; n < max - min + 2; ++n) QTest::keyClick(e, Qt::Key_Up);
        QCOMPARE(e->Text(), QString::number(max));
        QCOMPARE(value(), max);
        QTest::keyClick(e, Qt::Key_Down);
        QCOMPARE(e->Text(), QString::number(max - 1));
        QCOMPARE(value(), max - 1);

        // The box can only be changed through the spinner.
        QTest::keyClicks(e, QStringLiteral("7"));
        QCOMPARE(e->Text(), QString::number(max - 1));
    }

    // A number outside the range can only come from a hand-made file; a step brings the
    // box back to the range and never beyond it.
    void spinnerFromOutsideTheRange() {
        GameFixture game;
        game.FinishStartup();
        game->Settings.Spacing = 40;
        game->N6->Action()->trigger();
        QCOMPARE(game->Page->Edit1->Text(), QStringLiteral("40"));
        ClickUp(game->Page->UpDown1);
        QCOMPARE(game->Page->Edit1->Text(), QStringLiteral("15"));
        QCOMPARE(game->EditSettings.Spacing, 15);
        ClickDown(game->Page->UpDown1);
        QCOMPARE(game->Page->Edit1->Text(), QStringLiteral("14"));
    }

    // --- Colour dialog ------------------------------------------------------------------

    // One dialog for both buttons: it opens on the colour last accepted, black at first;
    // a cancel changes nothing, not even the colour it opens on next.
    void colourDialog() {
        GameFixture game;
        game.FinishStartup();
        game->N6->Action()->trigger();
        const TColor down = game->Page->p1->Color();
        const TColor back = game->EditSettings.BackColor;

        dialogAnswers = {std::nullopt};
        Click(game->Page->Button6);
        QCOMPARE(game->Page->p1->Color(), down);

        dialogAnswers = {Picked};
        Click(game->Page->Button6);
        QCOMPARE(game->Page->p1->Color(), Picked);
        QCOMPARE(game->EditSettings.DownColor, game->Settings.DownColor); // Apply takes it

        dialogAnswers = {std::nullopt};
        Click(game->Page->Button1);
        QCOMPARE(game->EditSettings.BackColor, back);
        QCOMPARE(game->Page->Panel5->Color(), back);

        dialogAnswers = {PickedBack};
        Click(game->Page->Button1);
        QCOMPARE(game->EditSettings.BackColor, PickedBack);
        for (TPanel* group : {game->Page->Panel5, game->Page->Panel6, game->Page->Panel7})
            QCOMPARE(group->Color(), PickedBack);
        QCOMPARE(game->Panel1->Color(), game->Settings.BackColor); // the board waits for Apply
        QCOMPARE(game->Page->p1->Color(), Picked);

        dialogAnswers = {std::nullopt};
        Click(game->Page->Button6);
        const std::vector<TColor> opened{clBlack, clBlack, Picked, Picked, PickedBack};
        QCOMPARE(dialogOpenedWith, opened);
    }

    // --- Opening the page ---------------------------------------------------------------

    // Choosing "&Настройки" stops the demonstration, hides the picture, brings the page in
    // front of the board and the tiles, and fills it from Settings: changes not applied are
    // dropped when it is chosen again.
    void openingRefills() {
        GameFixture game;
        game.FinishStartup();
        game->Timer5->SetEnabled(true);
        game->PanelImage->SetVisible(true);
        game->PanelImage->BringToFront();
        game->N6->Action()->trigger();
        QVERIFY(!game->Timer5->Enabled());
        QVERIFY(!game->PanelImage->Visible());
        QVERIFY(InFront(game->Panel2));

        const TSettings settings = game->Settings;
        const TPanelFrame down = game->Page->p1->Frame();
        const TPanelFrame up = game->Page->p11->Frame();
        MakeChanges(game.form());
        QVERIFY(game->Page->p1->Frame() != down);

        game->N6->Action()->trigger();
        QCOMPARE(RecordDiff(game->Settings, settings), QString());
        QCOMPARE(RecordDiff(game->EditSettings, settings), QString());
        QCOMPARE(game->Page->p1->Frame(), down);
        QCOMPARE(game->Page->p11->Frame(), up);
        QCOMPARE(game->Page->p1->Color(), settings.DownColor);
        for (TPanel* group : {game->Page->Panel5, game->Page->Panel6, game->Page->Panel7})
            QCOMPARE(group->Color(), settings.BackColor);
        QCOMPARE(game->Page->Edit4->Text(), QStringLiteral("2"));
        QCOMPARE(game->Page->Edit6->Text(), QStringLiteral("0"));
        QCOMPARE(game->Page->Edit1->Text(), QStringLiteral("5"));
        QVERIFY(InFront(game->Panel2));
        // The spinners step from the refilled numbers.
        ClickUp(game->Page->UpDown4);
        QCOMPARE(game->Page->p1->BevelWidth(), 3);
    }

    // --- Apply --------------------------------------------------------------------------

    void apply() {
        GameFixture game;
        game.FinishStartup();
        game->N6->Action()->trigger();
        const TSettings before = game->Settings;
        const std::vector<QRect> layoutBefore = [&] {
            std::vector<QRect> r;
            for (tcl* t : TilesInPlay(game.form())) r.push_back(t->geometry());
            return r;
        }();
        MakeChanges(game.form());

        // Nothing is stored and the board stays as it was until Apply.
        QCOMPARE(RecordDiff(game->Settings, before), QString());
        QCOMPARE(game->Panel1->Color(), before.BackColor);
        QCOMPARE(game->Tiles[1][1]->Color(), before.DownColor);
        QCOMPARE(game->Tiles[1][1]->geometry(), layoutBefore.front());

        Click(game->Page->Button13);

        TSettings expected = before;
        expected.DownFrame = {bsNone, 0, 3, bvNone, bvSpace};
        expected.UpFrame = {bsNone, 1, 2, bvNone, bvRaised};
        expected.DownColor = Picked;
        expected.BackColor = PickedBack;
        expected.Spacing = 4;
        QCOMPARE(RecordDiff(game->Settings, expected), QString());
        QCOMPARE(RecordDiff(game->EditSettings, expected), QString());
        QCOMPARE(game->Page->p1->Frame(), PanelFrame(expected.DownFrame));
        QCOMPARE(game->Page->p11->Frame(), PanelFrame(expected.UpFrame));
        QCOMPARE(game->Page->p1->Color(), Picked);
        QCOMPARE(game->Panel1->Color(), PickedBack);
        CheckTilesFaceDown(game.form());
        CheckTilesLaidOut(game.form(), 4);
        // Tiles outside the board in play are not given the look.
        QCOMPARE(game->Tiles[5][1]->Color(), before.DownColor);
        QVERIFY(!game->Tiles[5][1]->Visible());
        QVERIFY(AtBack(game->Panel2));

        // A tile turned face up takes the applied face-up frame.
        auto [a, b] = APair(game.form());
        QVERIFY(a);
        PressTile(a);
        QCOMPARE(a->Frame(), PanelFrame(expected.UpFrame));
        QCOMPARE(a->Color(), a->HiddenColor);
    }

    // The tile waiting for its partner is turned face down like the others, in the colour
    // just picked, and is no longer the open tile (the turns themselves: tst_turns).
    void applyWhileATileIsOpen() {
        GameFixture game;
        game.FinishStartup();
        auto [a, b] = APair(game.form());
        QVERIFY(a);
        PressTile(a);
        QVERIFY(game->Timer1->Trigger());
        QCOMPARE(std::pair(int(game->Play.FirstRow()), int(game->Play.FirstCol())),
                 std::pair(a->i, a->k));
        QCOMPARE(a->Color(), a->HiddenColor);

        game->N6->Action()->trigger();
        dialogAnswers = {Picked};
        Click(game->Page->Button6);
        Click(game->Page->Button13);
        QCOMPARE(a->Color(), Picked);
        QCOMPARE(a->Frame(), game->Page->p1->Frame());
        QCOMPARE(int(game->Play.FirstRow()), 0);
        QCOMPARE(int(game->Play.FirstCol()), 0);

        PressTile(a);
        QCOMPARE(a->Color(), a->HiddenColor);
        QCOMPARE(a->Frame(), game->Page->p11->Frame());
    }

    // --- Cancel -------------------------------------------------------------------------

    void cancel() {
        GameFixture game;
        game.FinishStartup();
        game->N6->Action()->trigger();
        const TSettings before = game->Settings;
        const TPanelFrame tileFrame = game->Tiles[1][1]->Frame();
        MakeChanges(game.form());

        Click(game->Page->Button14);

        QCOMPARE(RecordDiff(game->Settings, before), QString());
        QCOMPARE(RecordDiff(game->EditSettings, before), QString());
        QCOMPARE(game->Page->p1->Frame(), PanelFrame(before.DownFrame));
        QCOMPARE(game->Page->p11->Frame(), PanelFrame(before.UpFrame));
        // What Cancel leaves until the page is opened again.
        QCOMPARE(game->Page->p1->Color(), Picked);
        for (TPanel* group : {game->Page->Panel5, game->Page->Panel6, game->Page->Panel7})
            QCOMPARE(group->Color(), PickedBack);
        QCOMPARE(game->Page->Edit4->Text(), QStringLiteral("3"));
        QCOMPARE(game->Page->Edit1->Text(), QStringLiteral("4"));
        // The board and the tiles are untouched.
        QCOMPARE(game->Panel1->Color(), before.BackColor);
        CheckTilesLaidOut(game.form(), before.Spacing);
        for (tcl* tile : TilesInPlay(game.form())) {
            QCOMPARE(tile->Frame(), tileFrame);
            QCOMPARE(tile->Color(), before.DownColor);
        }
        QVERIFY(AtBack(game->Panel2));
    }

    // A face-down colour picked and then cancelled: p1 keeps it, so tiles turned face down
    // from then on show it; Settings keeps the stored colour, and so does the file; the
    // next opening of the page brings the stored colour back.
    void unappliedColourThenCancel() {
        GameFixture game;
        game.FinishStartup();
        const TColor stored = game->Settings.DownColor;
        game->N6->Action()->trigger();
        dialogAnswers = {Picked};
        Click(game->Page->Button6);
        Click(game->Page->Button14);
        QCOMPARE(game->Page->p1->Color(), Picked);
        QCOMPARE(game->Settings.DownColor, stored);

        // Two tiles of different colours: the first turns face down when the second is
        // checked.
        const auto tiles = TilesInPlay(game.form());
        tcl* a = tiles[0];
        tcl* b = *std::find_if(tiles.begin(), tiles.end(),
                               [&](tcl* t) { return t->HiddenColor != a->HiddenColor; });
        PressTile(a);
        QVERIFY(game->Timer1->Trigger());
        PressTile(b);
        QVERIFY(game->Timer1->Trigger());
        QCOMPARE(a->Color(), Picked);
        QCOMPARE(a->Frame(), PanelFrame(game->Settings.DownFrame));
        QCOMPARE(tiles.back()->Color(), stored); // not turned: as it was

        game->N6->Action()->trigger();
        QCOMPARE(game->Page->p1->Color(), stored);
        QCOMPARE(game->Settings.DownColor, stored);
        game.Close();
        const TSettings saved = *SettingsFromBytes(game.ReadFile(SettingsFileName));
        QCOMPARE(saved.DownColor, stored);
    }

    // The samples are what the tiles look like from the moment they change, applied or
    // not: a tile turned while the page holds an edit of either sample takes it, and keeps
    // it after Cancel until it turns again.
    void unappliedFramesReachTheTilesThatTurn_data() {
        QTest::addColumn<bool>("faceDown");
        QTest::newRow("face-down group") << true;
        QTest::newRow("face-up group") << false;
    }

    void unappliedFramesReachTheTilesThatTurn() {
        QFETCH(bool, faceDown);
        GameFixture game;
        game.FinishStartup();
        const TPanelFrame storedDown = PanelFrame(game->Settings.DownFrame);
        const TPanelFrame storedUp = PanelFrame(game->Settings.UpFrame);
        const auto tiles = TilesInPlay(game.form());
        tcl* a = tiles[0];
        tcl* b = *std::find_if(tiles.begin(), tiles.end(),
                               [&](tcl* t) { return t->HiddenColor != a->HiddenColor; });
        PressTile(a);
        QVERIFY(game->Timer1->Trigger()); // a is open

        game->N6->Action()->trigger();
        const TFaceGroup& group = GroupOf(game.form(), faceDown);
        Click(group.OuterButton); // raised -> space
        const TPanelFrame edited = group.Sample->Frame();
        QVERIFY(edited != (faceDown ? storedDown : storedUp));

        PressTile(b); // turned face up behind the page
        QCOMPARE(b->Frame(), faceDown ? storedUp : edited);
        QVERIFY(game->Timer1->Trigger()); // no pair: a turns face down
        QCOMPARE(a->Frame(), faceDown ? edited : storedDown);
        QCOMPARE(a->Color(), game->Page->p1->Color());

        Click(game->Page->Button14);
        QCOMPARE(group.Sample->Frame(), faceDown ? storedDown : storedUp);
        QCOMPARE(a->Frame(), faceDown ? edited : storedDown);
        QCOMPARE(b->Frame(), faceDown ? storedUp : edited);
        PressTile(a); // and up again, as stored
        QCOMPARE(a->Frame(), storedUp);
    }

    // --- Built once wanted ----------------------------------------------------------------

    // Until the page is built the tiles look as the samples filled from the settings would,
    // and whatever reaches for the page first finds it built and filled as that fill would
    // have left it, still out of reach behind the board.
    void builtWhenFirstReachedFor() {
        TSettings record = OtherLooks();
        GameFixture game(SettingsToBytes(record), 1, false);
        QVERIFY(!game->Page.Built());
        QCOMPARE(game->Looks, LooksOf(record));
        QCOMPARE(game->Tiles[1][1]->Frame(), PanelFrame(record.DownFrame));
        QCOMPARE(game->Tiles[1][1]->Color(), record.DownColor);

        QCOMPARE(game->Page->p1->Frame(), PanelFrame(record.DownFrame));
        QVERIFY(game->Page.Built());
        QCOMPARE(game->Page->p1->Color(), record.DownColor);
        QCOMPARE(game->Page->p11->Frame(), PanelFrame(record.UpFrame));
        QCOMPARE(game->Page->p11->Color(), clRed);
        const QStringList boxes{game->Page->Edit4->Text(), game->Page->Edit3->Text(),
                                game->Page->Edit5->Text(), game->Page->Edit6->Text(),
                                game->Page->Edit1->Text()};
        QCOMPARE(boxes, (QStringList{"4", "3", "5", "2", "9"}));
        for (TPanel* group : {game->Page->Panel5, game->Page->Panel6, game->Page->Panel7})
            QCOMPARE(group->Color(), record.BackColor);
        QCOMPARE(game->Looks, LooksOf(record));
        QVERIFY(!game->Panel2->Visible());
        QVERIFY(AtBack(game->Panel2));
        QCOMPARE(game->MediaPlayer1->Display, game->Page->VideoPanel);

        // The page opened as built: in front, the focus on its first control.
        game->show();
        QApplication::setActiveWindow(&game.form());
        game->N6->Click();
        QVERIFY(InFront(game->Panel2));
        QVERIFY(!game->Page->Button3->isHidden());
        QCOMPARE(QApplication::focusWidget(), game->Page->Button3);
    }

    // Nothing wants it: the page comes right after the first frame.
    void builtRightAfterTheFirstFrame() {
        GameFixture game(std::nullopt, 1, false);
        QVERIFY(!game->Page.Built());
        game->show();
        QTRY_VERIFY(game->Page.Built());
        QVERIFY(!game->Panel2->Visible());
    }

    // --- Defaults -----------------------------------------------------------------------

    // Defaults during a large game, with changed settings applied and unapplied edits on the
    // page: the settings become the defaults but for the music, the samples follow, the
    // page goes back and a new small game starts; the page itself is left for the next
    // opening to refill.
    void defaultsDuringALargeGame() {
        TSettings record = OtherLooks();
        record.WinLeft = 100;
        record.WinTop = 90;
        GameFixture game(SettingsToBytes(record));
        game.FinishStartup();
        game->N3->Click(); // the large board
        QCOMPARE(int(game->Settings.Rows), 6);
        game->Settings.MusicDir.Assign("/music");
        game->Settings.MusicFile.Assign("/music/tune.mp3");
        game->N6->Action()->trigger();
        MakeChanges(game.form());
        const TSettings edit = game->EditSettings;
        const QPoint place = game->pos();
        const QSize size = game->size();
        PressTile(game->Tiles[6][8]);
        QVERIFY(game->Play.Running());

        Click(game->Page->Button9);

        TSettings expected = game->DefaultSettings;
        expected.MusicDir.Assign("/music");
        expected.MusicFile.Assign("/music/tune.mp3");
        QCOMPARE(RecordDiff(game->Settings, expected), QString());
        QCOMPARE(game->Settings.MusicFile.Bytes(), QByteArray("/music/tune.mp3"));
        QCOMPARE(RecordDiff(game->EditSettings, edit), QString());
        QCOMPARE(game->Page->p1->Frame(), PanelFrame(game->DefaultSettings.DownFrame));
        QCOMPARE(game->Page->p11->Frame(), PanelFrame(game->DefaultSettings.UpFrame));
        QCOMPARE(game->Page->p1->Color(), game->DefaultSettings.DownColor);
        QCOMPARE(game->Panel1->Color(), game->DefaultSettings.BackColor);
        // The page is left as it was.
        QCOMPARE(game->Page->Edit4->Text(), QStringLiteral("5"));
        QCOMPARE(game->Page->Panel5->Color(), PickedBack);
        QVERIFY(AtBack(game->Panel2));
        // A new small game.
        QVERIFY(!game->Play.Running());
        QCOMPARE(int(game->Play.FirstRow()), 0);
        QCOMPARE(std::pair(int(game->Settings.Cols), int(game->Settings.Rows)), std::pair(6, 4));
        for (int row = 1; row <= MaxRows; ++row)
            for (int col = 1; col <= MaxCols; ++col)
                QCOMPARE(game->Tiles[row][col]->Visible(), row <= 4 && col <= 6);
        CheckTilesFaceDown(game.form());
        CheckTilesLaidOut(game.form(), game->DefaultSettings.Spacing);
        // The window stays where it is.
        QCOMPARE(game->pos(), place);
        QCOMPARE(game->size(), size);

        // The next opening refills the page from the defaults.
        game->N6->Action()->trigger();
        QCOMPARE(game->Page->Edit4->Text(), QStringLiteral("2"));
        QCOMPARE(game->Page->Panel5->Color(), game->DefaultSettings.BackColor);
    }

    // --- Music ----------------------------------------------------------------------------

    void musicSurvives_data() {
        QTest::addColumn<bool>("defaults");      // else Apply
        QTest::addColumn<bool>("whilePageOpen"); // chosen after the page was filled
        QTest::newRow("Apply, chosen before") << false << false;
        QTest::newRow("Apply, chosen while the page is open") << false << true;
        QTest::newRow("Defaults, chosen before") << true << false;
        QTest::newRow("Defaults, chosen while the page is open") << true << true;
    }

    void musicSurvives() {
        QFETCH(bool, defaults);
        QFETCH(bool, whilePageOpen);
        GameFixture game;
        game.FinishStartup();
        const QByteArray dir = "/home/player/Музыка";
        const QByteArray file = "/home/player/Музыка/песня.mp3";
        auto choose = [&] {
            game->Settings.MusicDir.Assign(dir);
            game->Settings.MusicFile.Assign(file);
        };
        if (!whilePageOpen) choose();
        game->N6->Action()->trigger();
        if (whilePageOpen) choose();
        Click(defaults ? game->Page->Button9 : game->Page->Button13);
        QCOMPARE(game->Settings.MusicDir.Bytes(), dir);
        QCOMPARE(game->Settings.MusicFile.Bytes(), file);
        // Twice in a row, too.
        game->N6->Action()->trigger();
        Click(defaults ? game->Page->Button9 : game->Page->Button13);
        QCOMPARE(game->Settings.MusicFile.Bytes(), file);
        game.Close();
        const TSettings saved = *SettingsFromBytes(game.ReadFile(SettingsFileName));
        QCOMPARE(saved.MusicDir.Bytes(), dir);
        QCOMPARE(saved.MusicFile.Bytes(), file);
    }

    // --- Looks ----------------------------------------------------------------------------

    void controlsKeepTheirOwnLooks_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Button3", "Button13", "Edit4", "UpDown4"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Buttons, boxes and spinners on the page look exactly like the same controls on a
    // panel of the same colour outside the page: the panel gives them its colour around
    // them and nothing else, so their outlines follow neither the group's colour nor a
    // background the player picks.
    void controlsKeepTheirOwnLooks() {
        QFETCH(QString, name);
        GameFixture game;
        game.FinishStartup();
        game->N6->Action()->trigger();
        QWidget* onPage = Control(game.form(), name);
        QVERIFY(onPage);
        auto* around = static_cast<TPanel*>(onPage->parentWidget());
        // The window itself, not its client area, holds the panel: no colour of the game
        // reaches it but the panel's own.
        TPanel plain(&game.form());
        plain.SetBevelOuter(bvNone);
        plain.setGeometry(0, game->height() - 60, 200, 60); // below the page's controls
        plain.raise();
        QWidget* alone = nullptr;
        if (name.startsWith(QLatin1String("Button"))) {
            alone = new TButton(&plain, static_cast<TButton*>(onPage)->Caption());
        } else {
            auto* box = new TEdit(&plain);
            box->SetColor(clBtnFace);
            box->SetText(QStringLiteral("2"));
            box->setGeometry(4, 4, 25, 21);
            alone = box;
            if (name.startsWith(QLatin1String("UpDown")))
                alone = new TUpDown(&plain, box, 1, 10, 2);
        }
        alone->setGeometry(QRect(QPoint(29, 4), onPage->size()));
        plain.show();
        QCoreApplication::processEvents(); // lays out the spinner's arrows

        for (const bool picked : {false, true}) {
            if (picked) {
                dialogAnswers = {PickedBack};
                Click(game->Page->Button1);
                QCOMPARE(game->Page->Panel5->Color(), PickedBack);
            }
            if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
            plain.SetColor(around->Color());
            // Both as the window shows them.
            auto onWindow = [&](QWidget* w) {
                return game->grab(QRect(w->mapTo(&game.form(), QPoint(0, 0)), w->size())).toImage();
            };
            const QImage shown = onWindow(onPage);
            const QImage expected = onWindow(alone);
            QCOMPARE(shown.size(), expected.size());
            // The style draws outlines in this shade of the colour it is given.
            const QColor shade = ToQColor(game->Page->Panel5->Color(), QPalette()).darker(140);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixelColor(x, y) == shade)
                        QFAIL(qPrintable(QStringLiteral("the group's shade %1 at %2,%3")
                                             .arg(shade.name())
                                             .arg(x)
                                             .arg(y)));
                    if (shown.pixel(x, y) != expected.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("%1 at %2,%3, %4 outside the page")
                                             .arg(shown.pixelColor(x, y).name())
                                             .arg(x)
                                             .arg(y)
                                             .arg(expected.pixelColor(x, y).name())));
                }
        }
    }

    // --- The focus a keyboard player sees ---------------------------------------------

    void keyboardFocusIsSeen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<TColor>>("background"); // picked for the board
        for (const char* name :
             {"Button3", "Button4", "Edit4", "Edit3", "Button6", "Button1", "Button10", "Button11",
              "Edit5", "Edit6", "Edit1", "Button9", "Button14", "Button13"})
            QTest::newRow(name) << QString::fromLatin1(name) << std::optional<TColor>();
        for (const char* name : {"Button4", "Edit4"}) {
            QTest::addRow("%s on dark blue", name)
                << QString::fromLatin1(name) << std::optional<TColor>(RGB(10, 20, 90));
            QTest::addRow("%s on pale yellow", name)
                << QString::fromLatin1(name) << std::optional<TColor>(RGB(250, 245, 200));
        }
    }

    // A control that the focus reached by Tab is ringed: the pixels that change by 3:1 or
    // more close its middle off from what lies around it, and each of them stands 3:1 or
    // more against the pixels beside it. Then the focus moves on and the ring goes.
    void keyboardFocusIsSeen() {
        QFETCH(QString, name);
        QFETCH(std::optional<TColor>, background);
        GameFixture game;
        game.FinishStartup();
        QApplication::setActiveWindow(&game.form());
        game->N6->Action()->trigger();
        if (background) {
            dialogAnswers = {*background};
            Click(game->Page->Button1);
        }
        QWidget* control = Control(game.form(), name);
        QVERIFY(control);
        // The focus leaves Button3, where the page put it, and the control, if it came there.
        TypeKey(game.form(), Qt::Key_Tab);
        if (QApplication::focusWidget() == control) TypeKey(game.form(), Qt::Key_Tab);
        const QImage without = WithSurroundings(game.form(), control);
        for (int n = 0; n < 20 && QApplication::focusWidget() != control; ++n)
            TypeKey(game.form(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control);
        const Ring ring = RingOf(WithSurroundings(game.form(), control), without);
        qInfo("%s: the least contrast beside the ring %.2f:1", qPrintable(name), ring.least);
        QVERIFY2(ring.closed, "no line of pixels 3:1 against the unfocused ones closes it in");
        QVERIFY2(ring.least >= 3.0, qPrintable(QStringLiteral("%1:1").arg(ring.least)));
        TypeKey(game.form(), Qt::Key_Tab);
        QCOMPARE(WithSurroundings(game.form(), control), without);
    }

    // A press of the mouse gives the focus too, and no ring.
    void mouseFocusIsNotRinged_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Button4") << "Button4"; // its press changes the sample, not itself
        QTest::newRow("Edit4") << "Edit4";
    }

    void mouseFocusIsNotRinged() {
        QFETCH(QString, name);
        GameFixture game;
        game.FinishStartup();
        QApplication::setActiveWindow(&game.form());
        game->N6->Action()->trigger();
        QWidget* control = Control(game.form(), name);
        const QImage without = WithSurroundings(game.form(), control);
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), control);
        QVERIFY(!RingOf(WithSurroundings(game.form(), control), without).closed);
    }

    // After Apply with a lowered outer bevel 3 pixels wide, a band of 2 and a new colour, a
    // face-down tile shows the shadow at its top and left, the highlight at its bottom and
    // right, and the colour in the band and the middle.
    void faceDownTilePixels() {
        GameFixture game;
        game.FinishStartup();
        game->N6->Action()->trigger();
        Click(game->Page->Button4);   // raised -> space
        Click(game->Page->Button4);   // space -> lowered
        ClickUp(game->Page->UpDown4); // bevel width 3
        ClickUp(game->Page->UpDown3);
        ClickUp(game->Page->UpDown3); // band 2
        dialogAnswers = {Picked};
        Click(game->Page->Button6);
        Click(game->Page->Button13);

        tcl* tile = game->Tiles[2][3];
        QCOMPARE(FrameText(tile->Frame()), QStringLiteral("0,2,3,0,1"));
        const QImage image = tile->grab().toImage();
        QCOMPARE(image.size(), tile->size());
        const QString shadow = tile->palette().color(QPalette::Dark).name();
        const QString light = tile->palette().color(QPalette::Light).name();
        const QString colour = ToQColor(Picked, tile->palette()).name();
        QVERIFY(shadow != light && shadow != colour && light != colour);
        const int w = image.width();
        const int h = image.height();
        auto at = [&](int x, int y) { return image.pixelColor(x, y).name(); };
        for (int d = 0; d < 3; ++d) {
            QCOMPARE(at(d, h / 2), shadow);        // left
            QCOMPARE(at(w / 2, d), shadow);        // top
            QCOMPARE(at(w - 1 - d, h / 2), light); // right
            QCOMPARE(at(w / 2, h - 1 - d), light); // bottom
        }
        for (int d = 3; d < 5; ++d) { // the band
            QCOMPARE(at(d, h / 2), colour);
            QCOMPARE(at(w - 1 - d, h / 2), colour);
        }
        QCOMPARE(at(w / 2, h / 2), colour);
        QCOMPARE(at(5, 5), colour);
    }
};

QTEST_MAIN(SettingsPageTest)
#include "tst_settingspage.moc"
