// Background music: choosing a file, playing it in a loop, stopping it.

#include "app/Unit1.h"

void TForm1::N13Click(TObject*) {}
void TForm1::N14Click(TObject*) {}
void TForm1::N20Click(TObject*) {}
void TForm1::N22Click(TObject*) {}
void TForm1::MediaPlayer1Notify(TObject*) {}
