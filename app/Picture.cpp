// The picture panel and the About message.

#include "app/Unit1.h"

void TForm1::N10Click(TObject*) {}
void TForm1::Image1Click(TObject*) {}
void TForm1::Image2Click(TObject*) {}
void TForm1::N11Click(TObject*) {}
