// SPDX-License-Identifier: GPL-3.0-or-later
// The picture panel, the About message and how the game is played.

#include "app/Unit1.h"

#include "app/Accessibility.h"

// The panel covers the board, the tiles and the settings page; the picture it shows is
// whichever of the two was visible last. A page under it is out of reach until the
// settings command brings it back or the Game menu sends it behind the board.
void TForm1::N10Click(TObject*) {
    Timer5->SetEnabled(false);
    PanelImage->BringToFront();
    PanelImage->SetVisible(true);
    PageOutOfReach();
    Speech->Say(Spoken::PictureShown());
}

// The other picture comes up before this one goes, so the panel never shows neither.
void TForm1::Image1Click(TObject*) {
    Image2->SetVisible(true);
    Image1->SetVisible(false);
}

void TForm1::Image2Click(TObject*) {
    Image1->SetVisible(true);
    Image2->SetVisible(false);
}

// One line; the addresses are set when the game is configured.
void TForm1::N11Click(TObject*) {
    Application->MessageBox(tr("Программа написана командой «Пестрышки»") + QStringLiteral("   ") +
                            QStringLiteral(PESTRYSHKI_HOMEPAGE) + QStringLiteral("    ") +
                            QStringLiteral(PESTRYSHKI_EMAIL));
}

// What a new player needs to know, in a few lines: the goal, a turn, the two numbers, the
// keys, the demonstration, and how Exit differs from closing the window.
void TForm1::HowToPlay1Click(TObject*) {
    Application->MessageBox(
        tr("Цель игры — убрать с доски все панельки, находя пары панелек одного цвета.\n"
           "\n"
           "Нажатие открывает панельку. Открытая перед ней панелька закрывается,\n"
           "если цвета разные; две панельки одного цвета исчезают.\n"
           "\n"
           "Когда все пары найдены, справа в строке меню видны время игры\n"
           "и число нажатий, а через две секунды начинается новая игра.\n"
           "\n"
           "Для каждой доски хранятся рекорды: лучшее время\n"
           "и меньше всего нажатий («Рекорды…» в меню «Игра»);\n"
           "новый рекорд отмечает «Рекорд!» в строке меню. Доска, на которой\n"
           "«Демонстрация» открыла хоть одну панельку, в рекорды не идёт.\n"
           "\n"
           "Клавиши: стрелки выбирают панельку, Пробел или Enter открывает её,\n"
           "Ctrl со стрелкой перескакивает через найденные пары,\n"
           "F2 — сводка: сколько пар осталось, нажатия, время и открытая панелька,\n"
           "Escape закрывает страницу настроек и картинку,\n"
           "F8 включает и выключает значки цветов.\n"
           "\n"
           "В «Демонстрации» (меню «Игра») игра играет сама; её останавливают\n"
           "нажатие на панельку или на доску и меню «Игра», «Настройки» и «Мандала».\n"
           "\n"
           "«Выход» завершает игру, не сохраняя настройки;\n"
           "закрытие окна их сохраняет."));
}
