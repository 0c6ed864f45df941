// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the game's start-up is measured against: a bare main window with a menu bar
// built the same way, and nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// Nothing is connected to the menu items, so choosing one, even "Выход", does nothing; the event
// loop ends when the window is closed.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Пестрышки"));
    QFont font(QStringLiteral("MS Sans Serif"));
    // The hint steers Qt to a sans-serif substitute where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    window.setFont(font);
    QMenuBar* bar = window.menuBar();
    // setMenu does not take ownership of a menu, so the bar is made its parent and deletes it.
    QMenu* game = new QMenu(QStringLiteral("&Игра"), bar);
    bar->addAction(QStringLiteral("&Игра"))->setMenu(game);
    for (const char* item : {"Новая", "Малая", "Большая", "Демонстрация"})
        game->addAction(QString::fromUtf8(item));
    game->addSeparator();
    game->addAction(QStringLiteral("Выход"));
    bar->addAction(QStringLiteral("&Настройки"));
    bar->addAction(QStringLiteral("&Мандала"));
    QMenu* music = new QMenu(QStringLiteral("Му&зыка"), bar);
    bar->addAction(QStringLiteral("Му&зыка"))->setMenu(music);
    for (const char* item :
         {"Выбрать музыкальный файл", "Начать воспроизведение", "Закончить воспроизведение"})
        music->addAction(QString::fromUtf8(item));
    bar->addAction(QStringLiteral("&О программе"));
    // Entries without text are still actions of the bar and bring it to seven.
    bar->addAction(QString());
    bar->addAction(QString());
    window.setCentralWidget(new QWidget);
    // Set before show(), so that the window first appears with this geometry; the size leaves out
    // the window frame but includes the menu bar.
    window.move(63, 74);
    window.resize(512, 326);
    window.show();
    return app.exec();
}
