<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Accessibility</name>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>найдена</source>
        <translation>found</translation>
    </message>
    <message>
        <source>закрыта</source>
        <translation>face down</translation>
    </message>
    <message>
        <source>%1, ряд %2, столбец %3</source>
        <extracomment>A tile: what it shows (closed, found, a colour), its row, its column.</extracomment>
        <translation>%1, row %2, column %3</translation>
    </message>
</context>
<context>
    <name>BoardKind</name>
    <message>
        <source>Малая</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Большая</source>
        <translation>Large</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Лицензия GPLv3+: GNU GPL версии 3 или более поздней &lt;https://www.gnu.org/licenses/gpl.html&gt;.
Это свободная программа: её можно изменять и распространять.
Гарантий нет, насколько это допускает закон.</source>
        <translation>License GPLv3+: GNU GPL version 3 or later &lt;https://www.gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.</translation>
    </message>
    <message>
        <source>Показать версию и лицензию и завершить.</source>
        <translation>Displays the version and the licence, and ends.</translation>
    </message>
    <message>
        <source>игра на память: открывайте панельки и находите пары одного цвета.</source>
        <translation>a memory game: turn the tiles and find the pairs of one colour.</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Пестрышки</source>
        <translation>Pestryshki</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Как в системе</source>
        <translation>System default</translation>
    </message>
</context>
<context>
    <name>Motion</name>
    <message>
        <source>Анимация</source>
        <translation>Animation</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Параметры…</source>
        <translation>Options…</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Palette</name>
    <message>
        <source>чёрный</source>
        <translation>black</translation>
    </message>
    <message>
        <source>тёмно-синий</source>
        <translation>dark blue</translation>
    </message>
    <message>
        <source>синий</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>зелёный</source>
        <translation>green</translation>
    </message>
    <message>
        <source>бирюзовый</source>
        <translation>teal</translation>
    </message>
    <message>
        <source>жёлтый</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>ярко-зелёный</source>
        <translation>bright green</translation>
    </message>
    <message>
        <source>светло-жёлтый</source>
        <translation>light yellow</translation>
    </message>
    <message>
        <source>голубой</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>бордовый</source>
        <translation>maroon</translation>
    </message>
    <message>
        <source>фиолетовый</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>белый</source>
        <translation>white</translation>
    </message>
    <message>
        <source>оливковый</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>серый</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>светло-синий</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>тёмно-серый</source>
        <translation>dark grey</translation>
    </message>
    <message>
        <source>светло-зелёный</source>
        <translation>light green</translation>
    </message>
    <message>
        <source>лавандовый</source>
        <translation>lavender</translation>
    </message>
    <message>
        <source>красный</source>
        <translation>red</translation>
    </message>
    <message>
        <source>малиновый</source>
        <translation>raspberry</translation>
    </message>
    <message>
        <source>пурпурный</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>оранжевый</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>розовый</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>сиреневый</source>
        <translation>lilac</translation>
    </message>
</context>
<context>
    <name>Players</name>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Один игрок</source>
        <translation>One player</translation>
    </message>
    <message>
        <source>Двое по очереди</source>
        <translation>Two players taking turns</translation>
    </message>
    <message>
        <source>Против компьютера</source>
        <translation>Against the computer</translation>
    </message>
    <message>
        <source>Слабый</source>
        <translation>Weak</translation>
    </message>
    <message>
        <source>Средний</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Сильный</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>Сила компьютера</source>
        <translation>Computer&apos;s strength</translation>
    </message>
    <message>
        <source>Компьютер: %1</source>
        <translation>Computer: %1</translation>
    </message>
    <message>
        <source>Игрок %1: %2</source>
        <translation>Player %1: %2</translation>
    </message>
    <message>
        <source>Ничья</source>
        <translation>A draw</translation>
    </message>
    <message>
        <source>Победил компьютер</source>
        <translation>The computer wins</translation>
    </message>
    <message>
        <source>Победил игрок %1</source>
        <translation>Player %1 wins</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Рекорды…</source>
        <translation>Records…</translation>
    </message>
    <message>
        <source>Рекорд!</source>
        <translation>Record!</translation>
    </message>
    <message>
        <source>Новый рекорд: %1</source>
        <translation>New record: %1</translation>
    </message>
    <message>
        <source>лучшее время %1</source>
        <translation>best time %1</translation>
    </message>
    <message>
        <source>меньше всего нажатий %1</source>
        <translation>fewest presses %1</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Лучшее время</source>
        <translation>Best time</translation>
    </message>
    <message>
        <source>Меньше всего нажатий</source>
        <translation>Fewest presses</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сбросить все рекорды?</source>
        <translation>Reset all records?</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>нет</source>
        <extracomment>A record not set, as a screen reader reads it in the records window.</extracomment>
        <translation>none</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A cell of the records window to a screen reader: the board kind, then the record as the news of one says it (&quot;Малая, лучшее время 02:34, 03.01.2027&quot;).</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>Score</name>
    <message>
        <source>Счёт во время игры</source>
        <translation>Score while playing</translation>
    </message>
</context>
<context>
    <name>Sounds</name>
    <message>
        <source>Звуки</source>
        <translation>Sounds</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>Пара найдена, осталось %1</source>
        <extracomment>%1: the pairs still on the board.</extracomment>
        <translation>Pair found, %1 left</translation>
    </message>
    <message>
        <source>Все пары найдены за %1, нажатий %2</source>
        <extracomment>%1: the time the game took, as the time item shows it; %2: the presses.</extracomment>
        <translation>All pairs found in %1, %2 presses</translation>
    </message>
    <message>
        <source>Новая игра: %1 ряд по %2</source>
        <translation>New game: %1 row of %2</translation>
    </message>
    <message>
        <source>Новая игра: %1 ряда по %2</source>
        <translation>New game: %1 rows of %2</translation>
    </message>
    <message>
        <source>Новая игра: %1 рядов по %2</source>
        <translation>New game: %1 rows of %2</translation>
    </message>
    <message>
        <source>край</source>
        <extracomment>An arrow key at the edge of the board: the mark goes no further.</extracomment>
        <translation>edge</translation>
    </message>
    <message>
        <source>Демонстрация началась</source>
        <translation>Demonstration started</translation>
    </message>
    <message>
        <source>Демонстрация остановлена</source>
        <translation>Demonstration stopped</translation>
    </message>
    <message>
        <source>Мандала на всё окно. Вернуться к доске: Escape</source>
        <translation>Mandala over the whole window. Back to the board: Escape</translation>
    </message>
    <message>
        <source>Компьютер, пар %1, ходит</source>
        <translation>Computer, %1 pairs, to play</translation>
    </message>
    <message>
        <source>Компьютер, пар %1</source>
        <translation>Computer, %1 pairs</translation>
    </message>
    <message>
        <source>Игрок %1, пар %2, ходит</source>
        <translation>Player %1, %2 pairs, to play</translation>
    </message>
    <message>
        <source>Игрок %1, пар %2</source>
        <translation>Player %1, %2 pairs</translation>
    </message>
    <message>
        <source>Ход компьютера</source>
        <translation>The computer&apos;s turn</translation>
    </message>
    <message>
        <source>Ход игрока %1</source>
        <translation>Player %1&apos;s turn</translation>
    </message>
    <message>
        <source>Пара найдена, у компьютера пар %1, осталось %2</source>
        <extracomment>%1: the computer&apos;s pairs; %2: the pairs still on the board.</extracomment>
        <translation>Pair found, the computer has %1, %2 left</translation>
    </message>
    <message>
        <source>Пара найдена, у игрока %1 пар %2, осталось %3</source>
        <extracomment>%1: the player; %2: the player&apos;s pairs; %3: the pairs still on the board.</extracomment>
        <translation>Pair found, player %1 has %2, %3 left</translation>
    </message>
    <message>
        <source>%1, %2 пара против %3</source>
        <extracomment>%1: who won, or a draw; %2 and %3: the pairs of the two, the winner&apos;s first.</extracomment>
        <translation>%1, %2 pairs to %3</translation>
    </message>
    <message>
        <source>%1, %2 пары против %3</source>
        <translation>%1, %2 pairs to %3</translation>
    </message>
    <message>
        <source>%1, %2 пар против %3</source>
        <translation>%1, %2 pairs to %3</translation>
    </message>
    <message>
        <source>Все пары найдены за %1, нажатий %2. %3</source>
        <extracomment>%1: the time; %2: the presses; %3: the outcome, as Outcome says it.</extracomment>
        <translation>All pairs found in %1, %2 presses. %3</translation>
    </message>
    <message>
        <source>Новый рекорд: лучшее время и меньше всего нажатий</source>
        <extracomment>After the cleared board&apos;s line: which of its board&apos;s records it set.</extracomment>
        <translation>New record: best time and fewest presses</translation>
    </message>
    <message>
        <source>Новый рекорд: лучшее время</source>
        <translation>New record: best time</translation>
    </message>
    <message>
        <source>Новый рекорд: меньше всего нажатий</source>
        <translation>New record: fewest presses</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>%1: the cleared board&apos;s line; %2: the records it set.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1. Стрелки выбирают плитку, пробел открывает, F2 — сводка</source>
        <extracomment>%1: the new game&apos;s line, as at every deal; then the keys a player starts with.</extracomment>
        <translation>%1. Arrows choose a tile, Space turns it, F2 tells the game</translation>
    </message>
    <message>
        <source>Осталась %1 пара, нажатий %2, время %3</source>
        <extracomment>%1: the pairs left; %2: the presses; %3: the time so far, as the time item shows it.</extracomment>
        <translation>%1 pair left, %2 presses, time %3</translation>
    </message>
    <message>
        <source>Осталось %1 пары, нажатий %2, время %3</source>
        <translation>%1 pairs left, %2 presses, time %3</translation>
    </message>
    <message>
        <source>Осталось %1 пар, нажатий %2, время %3</source>
        <translation>%1 pairs left, %2 presses, time %3</translation>
    </message>
    <message>
        <source>%1, открыта: %2, ряд %3, столбец %4</source>
        <extracomment>%1: the summary; %2: the open tile&apos;s colour; %3, %4: its row and column.</extracomment>
        <translation>%1, open: %2, row %3, column %4</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Не удалось открыть файл. Возможно расширение его имени не соответствует формату, в котором он сохранен.</source>
        <translation>The file could not be opened. Perhaps the extension of its name does not match the format it was saved in.</translation>
    </message>
    <message>
        <source>Программа написана командой «Пестрышки»</source>
        <translation>Written by the Pestryshki team</translation>
    </message>
    <message>
        <source>Музыкальные файлы   *.mp?,    *.wav |*.mp?;*.wav|Все файлы   *.*|*.*</source>
        <translation>Music files   *.mp?,    *.wav |*.mp?;*.wav|All files   *.*|*.*</translation>
    </message>
    <message>
        <source>Одноцветные панельки</source>
        <translation>Face-down tiles</translation>
    </message>
    <message>
        <source>Внутренняя рамка</source>
        <translation>Inner frame</translation>
    </message>
    <message>
        <source>Внешняя рамка</source>
        <translation>Outer frame</translation>
    </message>
    <message>
        <source>  Глубина рамок</source>
        <translation>  Frame depth</translation>
    </message>
    <message>
        <source>  Ширина границ</source>
        <translation>  Border width</translation>
    </message>
    <message>
        <source>Цвет панелек</source>
        <translation>Tile colour</translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Цветные панельки</source>
        <translation>Face-up tiles</translation>
    </message>
    <message>
        <source>  Между панелями</source>
        <translation>  Spacing</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Глубина рамок, одноцветные панельки</source>
        <translation>Frame depth, face-down tiles</translation>
    </message>
    <message>
        <source>Ширина границ, одноцветные панельки</source>
        <translation>Border width, face-down tiles</translation>
    </message>
    <message>
        <source>Глубина рамок, цветные панельки</source>
        <translation>Frame depth, face-up tiles</translation>
    </message>
    <message>
        <source>Ширина границ, цветные панельки</source>
        <translation>Border width, face-up tiles</translation>
    </message>
    <message>
        <source>Между панелями</source>
        <translation>Spacing between tiles</translation>
    </message>
    <message>
        <source>&amp;Игра</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Демонстрация</source>
        <translation>Demonstration</translation>
    </message>
    <message>
        <source>Значки цветов</source>
        <translation>Colour symbols</translation>
    </message>
    <message>
        <source>Как играть</source>
        <translation>How to play</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Мандала</source>
        <translation>&amp;Mandala</translation>
    </message>
    <message>
        <source>Му&amp;зыка</source>
        <translation>M&amp;usic</translation>
    </message>
    <message>
        <source>Выбрать музыкальный файл</source>
        <translation>Choose a music file</translation>
    </message>
    <message>
        <source>Начать воспроизведение</source>
        <translation>Start playing</translation>
    </message>
    <message>
        <source>Закончить воспроизведение</source>
        <translation>Stop playing</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Нажатий</source>
        <translation>Presses</translation>
    </message>
    <message>
        <source>Цель игры — убрать с доски все панельки, находя пары панелек одного цвета.

Нажатие открывает панельку. Открытая перед ней панелька закрывается,
если цвета разные; две панельки одного цвета исчезают.

Когда все пары найдены, справа в строке меню видны время игры
и число нажатий, а через две секунды начинается новая игра.

Для каждой доски хранятся рекорды: лучшее время
и меньше всего нажатий («Рекорды…» в меню «Игра»);
новый рекорд отмечает «Рекорд!» в строке меню. Доска, на которой
«Демонстрация» открыла хоть одну панельку, в рекорды не идёт.

Клавиши: стрелки выбирают панельку, Пробел или Enter открывает её,
Ctrl со стрелкой перескакивает через найденные пары,
F2 — сводка: сколько пар осталось, нажатия, время и открытая панелька,
Escape закрывает страницу настроек и картинку,
F8 включает и выключает значки цветов.

В «Демонстрации» (меню «Игра») игра играет сама; её останавливают
нажатие на панельку или на доску и меню «Игра», «Настройки» и «Мандала».

«Выход» завершает игру, не сохраняя настройки;
закрытие окна их сохраняет.</source>
        <translation>The goal: clear the board by finding the pairs of tiles of one colour.

A press turns a tile face up. The tile turned before it turns back
unless both have one colour; a pair of one colour vanishes.

When every pair is found, the two numbers at the right of the menu bar
are the time the game took and the presses; a new game comes
two seconds later.

Each board keeps its records: the best time and the fewest presses
(“Records…” in the Game menu); “Record!” in the menu bar tells
of a new one. A board on which the Demonstration turned even
one tile does not count for them.

Keys: the arrows choose a tile, Space or Enter turns it face up,
Ctrl with an arrow jumps over the pairs found,
F2 tells the game: the pairs left, the presses, the time and the open tile,
Escape leaves the settings page and the picture,
F8 shows or hides the colour symbols.

“Demonstration” in the Game menu lets the game play by itself;
a press on a tile or the board, or the Game, Settings or Mandala menu
stops it.

“Exit” ends the game without saving the settings;
closing the window saves them.</translation>
    </message>
    <message>
        <source>нет</source>
        <comment>a bevel</comment>
        <translation>none</translation>
    </message>
    <message>
        <source>вдавленная</source>
        <comment>a bevel</comment>
        <translation>lowered</translation>
    </message>
    <message>
        <source>выпуклая</source>
        <comment>a bevel</comment>
        <translation>raised</translation>
    </message>
    <message>
        <source>промежуток</source>
        <comment>a bevel</comment>
        <translation>space</translation>
    </message>
    <message>
        <source>другая (%1)</source>
        <comment>a bevel</comment>
        <extracomment>A bevel kind the buttons do not know, from a hand-made settings file: its number.</extracomment>
        <translation>other (%1)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a bevel button</comment>
        <extracomment>A bevel button and the bevel it has set: &quot;Внутренняя рамка: выпуклая&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Цвет панелек: %1</source>
        <extracomment>%1: the colour chosen for face-down tiles, by name or as #RRGGBB.</extracomment>
        <translation>Tile colour: %1</translation>
    </message>
    <message>
        <source>Цвет фона: %1</source>
        <extracomment>%1: the background colour chosen, by name or as #RRGGBB.</extracomment>
        <translation>Background colour: %1</translation>
    </message>
    <message>
        <source>Значки цветов включены</source>
        <translation>Colour symbols on</translation>
    </message>
    <message>
        <source>Значки цветов выключены</source>
        <translation>Colour symbols off</translation>
    </message>
</context>
</TS>
