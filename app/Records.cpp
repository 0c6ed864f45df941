// SPDX-License-Identifier: GPL-3.0-or-later
// The records of each board kind: kept in the profile, beaten by the player's own boards,
// told by the item "Рекорд!" of the menu bar, and shown, and cleared, in the records window.

#include "app/Records.h"

#include "app/Unit1.h"
#include "runtime/Seams.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// What the player reads, all in one place.
QString ItemText() { return QCoreApplication::translate("Records", "Рекорды…"); }
QString NewsItemText() { return QCoreApplication::translate("Records", "Рекорд!"); }
QString NewsText() { return QCoreApplication::translate("Records", "Новый рекорд: %1"); }
QString BestTimeNews() { return QCoreApplication::translate("Records", "лучшее время %1"); }
QString FewestPressesNews() {
    return QCoreApplication::translate("Records", "меньше всего нажатий %1");
}
QString WindowTitle() { return QCoreApplication::translate("Records", "Рекорды"); }
QString BestTimeHeader() { return QCoreApplication::translate("Records", "Лучшее время"); }
QString FewestPressesHeader() {
    return QCoreApplication::translate("Records", "Меньше всего нажатий");
}
const QString Unset = QStringLiteral("—"); // a record not set
//: A record not set, as a screen reader reads it in the records window.
QString UnsetSpoken() { return QCoreApplication::translate("Records", "нет"); }
//: A cell of the records window to a screen reader: the board kind, then the record as the
//: news of one says it ("Малая, лучшее время 02:34, 03.01.2027").
QString CellSpoken() { return QCoreApplication::translate("Records", "%1, %2"); }
QString ResetText() { return QCoreApplication::translate("Records", "Сбросить"); }
QString CloseText() { return QCoreApplication::translate("Records", "Закрыть"); }
QString ResetQuestion() { return QCoreApplication::translate("Records", "Сбросить все рекорды?"); }
QString KeepText() { return QCoreApplication::translate("Records", "Отмена"); }

// Where the profile keeps a kind's records: records/small/best-ms, records/small/best-ms-date,
// records/small/fewest-presses, records/small/fewest-presses-date, and so on for each kind;
// records/small/best-ms-beaten is the best time that the best time beat, so that the window
// can tell the two apart when they fell in the same second.
const QString RecordsGroup = QStringLiteral("records");
const QString BestMsKey = QStringLiteral("best-ms");
const QString BeatenKey = QStringLiteral("best-ms-beaten");
const QString FewestPressesKey = QStringLiteral("fewest-presses");
const QString DateSuffix = QStringLiteral("-date");

QString Key(const BoardKind& kind, const QString& name) {
    return RecordsGroup + QLatin1Char('/') + KindKey(kind) + QLatin1Char('/') + name;
}

// A record as a cell of the window shows it: the value and the day it was set, or a dash.
QString CellText(const std::optional<RecordValue>& record, const QString& value,
                 const QLocale& locale) {
    if (!record) return Unset;
    if (!record->Set) return value;
    return value + QStringLiteral(", ") + runtime::DateText(*record->Set, locale);
}

// The question before the records are cleared; only "Сбросить" clears them.
bool ResetConfirmed(QWidget& parent) {
    QMessageBox question(QMessageBox::Question, WindowTitle(), ResetQuestion(),
                         QMessageBox::NoButton, &parent);
    question.setModal(true);
    QPushButton* reset = question.addButton(ResetText(), QMessageBox::DestructiveRole);
    QPushButton* keep = question.addButton(KeepText(), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    if (const auto& loop = runtime::Seams().QuestionLoop)
        loop(question);
    else
        question.exec();
    return question.clickedButton() == reset;
}

// The records window: one row per board kind, its best time and its fewest presses.
void RunRecordsWindow(TForm1& form) {
    QDialog window(&form);
    window.setWindowTitle(WindowTitle());
    window.setModal(true); // as exec() would make it, also when a test runs the loop
    auto* table = new QTableWidget(int(BoardKinds.size()), 2, &window);
    table->setHorizontalHeaderLabels({BestTimeHeader(), FewestPressesHeader()});
    QStringList kinds;
    for (const BoardKind& kind : BoardKinds) kinds << KindCaption(kind);
    table->setVerticalHeaderLabels(kinds);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false); // Tab goes on to the buttons
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    auto* reset = new QPushButton(ResetText(), &window);
    auto* close = new QPushButton(CloseText(), &window);
    close->setDefault(true);

    const auto fill = [&form, table, reset] {
        const QLocale locale = runtime::UserLocale();
        bool any = false;
        for (std::size_t n = 0; n < BoardKinds.size(); ++n) {
            const BoardRecords records = form.RecordsOfKind(BoardKinds[n]);
            any = any || !records.Empty();
            const QString time =
                records.BestMs
                    ? BestTimeText(records.BestMs->Value, form.BeatenBestMs(BoardKinds[n]), locale)
                    : QString();
            const QString presses =
                records.FewestPresses ? CountText(records.FewestPresses->Value, locale) : QString();
            const QStringList cells{CellText(records.BestMs, time, locale),
                                    CellText(records.FewestPresses, presses, locale)};
            // A screen reader moving through the table hears the board with each cell, and
            // a word for a record not set, where the eye sees a dash.
            const QStringList news{BestTimeNews(), FewestPressesNews()};
            for (int column = 0; column < int(cells.size()); ++column) {
                auto* item = new QTableWidgetItem(cells[column]);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                const QString record = cells[column] == Unset ? UnsetSpoken() : cells[column];
                item->setData(Qt::AccessibleTextRole, CellSpoken().arg(KindCaption(BoardKinds[n]),
                                                                       news[column].arg(record)));
                table->setItem(int(n), column, item);
            }
        }
        table->resizeColumnsToContents();
        reset->setEnabled(any);
    };
    fill();
    table->setCurrentCell(0, 0);

    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(reset, &QPushButton::clicked, &window, [&form, &window, fill, close] {
        if (!ResetConfirmed(window)) return;
        form.ClearRecords();
        fill();
        close->setFocus();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    table->setFocus();

    if (const auto& loop = runtime::Seams().RecordsLoop)
        loop(window);
    else
        window.exec();
}

// The window whose menu bar holds an item, as it tells of the news of a record.
const RecordNewsView* ViewOf(const QAction* action) {
    const auto* bar = qobject_cast<const QMenuBar*>(action->parent());
    return bar ? dynamic_cast<const RecordNewsView*>(bar->window()) : nullptr;
}

// The record item as a screen reader reads it: a menu item of the bar, named after the
// records that fell.
class RecordItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit RecordItemAccessible(QAction* action) : action_(action) {}

    bool isValid() const override { return action_ && Bar() && Bar()->actions().contains(action_); }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Bar());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !action_) return {};
        const RecordNewsView* view = ViewOf(action_);
        return view && !view->RecordNewsText().isEmpty() ? view->RecordNewsText() : action_->text();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenuBar* bar = Bar();
        if (!bar || !action_) return {};
        return bar->actionGeometry(action_).translated(bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        QMenuBar* bar = Bar();
        if (!bar || !action_) return state;
        state.invisible = !bar->isVisible() || !action_->isVisible();
        state.focused = bar->activeAction() == action_;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && action_) action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenuBar* Bar() const { return action_ ? qobject_cast<QMenuBar*>(action_->parent()) : nullptr; }
    QPointer<QAction> action_;
};

QAccessibleInterface* RecordItemFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction")) return nullptr;
    auto* action = static_cast<QAction*>(object);
    const RecordNewsView* view = ViewOf(action);
    if (!view || view->RecordNewsItem() != action) return nullptr;
    return new RecordItemAccessible(action);
}

} // namespace

QString RecordsItemText() { return ItemText(); }

QString RecordItemText() { return NewsItemText(); }

void InstallRecordAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(RecordItemFactory);
        return true;
    }();
    (void)installed;
}

BoardRecords TForm1::RecordsOfKind(const BoardKind& kind) {
    const Profile& profile = GameProfile();
    const QString best = Key(kind, BestMsKey);
    const QString fewest = Key(kind, FewestPressesKey);
    return RecordsOf(kind, {profile.Integer(best), profile.Date(best + DateSuffix),
                            profile.Integer(fewest), profile.Date(fewest + DateSuffix)});
}

std::optional<std::int64_t> TForm1::BeatenBestMs(const BoardKind& kind) {
    return GameProfile().Integer(Key(kind, BeatenKey));
}

RecordsAfter TForm1::NoteRecords(const Result& result) {
    if (!result.PlayersOwn()) return {}; // not even read for a board that is not the player's
    const BoardKind& kind = *result.Kind;
    const BoardRecords before = RecordsOfKind(kind);
    const RecordsAfter after = AfterResult(before, result);
    QList<std::pair<QString, QVariant>> changes;
    const auto note = [&](Outcome outcome, const QString& name,
                          const std::optional<RecordValue>& record) {
        if (outcome == Outcome::Kept) return;
        changes.append({Key(kind, name), qint64(record->Value)});
        changes.append(
            {Key(kind, name) + DateSuffix, record->Set ? QVariant(*record->Set) : QVariant()});
    };
    note(after.Time, BestMsKey, after.Records.BestMs);
    note(after.Presses, FewestPressesKey, after.Records.FewestPresses);
    const std::optional<std::int64_t> beaten =
        after.Time == Outcome::Beaten ? std::optional(before.BestMs->Value) : std::nullopt;
    if (after.Time != Outcome::Kept)
        changes.append({Key(kind, BeatenKey), beaten ? QVariant(qint64(*beaten)) : QVariant()});
    if (!changes.isEmpty()) GameProfile().SetValues(changes); // a record and its day together

    // News whenever a record is set: beaten, or the first of its board kind.
    if (!after.AnySet()) return after;
    NewsMs = after.Time != Outcome::Kept ? std::optional(result.Ms) : std::nullopt;
    NewsPresses = after.Presses != Outcome::Kept ? std::optional(result.Presses) : std::nullopt;
    RecordTexts();
    ShowRecordItem(true);
    return after;
}

// The item's caption, and the news it brings in words, made again in another language.
void TForm1::RecordTexts() {
    mrecord->SetCaption(NewsItemText());
    if (!NewsMs && !NewsPresses) return;
    QStringList news;
    const QLocale locale = runtime::UserLocale();
    if (NewsMs) news << BestTimeNews().arg(TimeText(*NewsMs, locale));
    if (NewsPresses) news << FewestPressesNews().arg(CountText(*NewsPresses, locale));
    RecordNews = NewsText().arg(news.join(QStringLiteral(", ")));
}

void TForm1::ClearRecords() {
    GameProfile().Remove(RecordsGroup);
    ShowRecordItem(false); // the news of a record goes with it
    RecordNews.clear();
    NewsMs.reset();
    NewsPresses.reset();
}

// The item is in the bar only while it shows. It is always the last item, so it comes right
// after the scoreboard.
void TForm1::ShowRecordItem(bool shown) { mrecord->SetOnBar(shown); }

const QAction* TForm1::RecordNewsItem() const { return mrecord ? mrecord->Action() : nullptr; }

void TForm1::Records1Click(TObject*) { RunRecordsWindow(*this); }

void TForm1::mrecordClick(TObject*) { RunRecordsWindow(*this); }
