// SPDX-License-Identifier: GPL-3.0-or-later
// Background music: choosing a file, playing it in a loop, stopping it.
//
// The loop lives in MediaPlayer1's Tag: 1 while the music is to start again whenever a
// playback ends. Every handler that stops the player sets it to 0 first, so the end
// event of that stop restarts nothing.
//
// The settings keep names as the UTF-8 bytes of the file name, at most 255 of them, cut
// before a character that would not fit whole.

#include "app/Unit1.h"

#include <QFileInfo>
#include <algorithm>

namespace {

QString CannotOpenText() {
    return TForm1::tr("Не удалось открыть файл. Возможно расширение его имени не "
                      "соответствует формату, в котором он сохранен.");
}

QString StoredName(const TShortString& field) { return QString::fromUtf8(field.Bytes()); }

void StoreName(TShortString& field, const QString& name) {
    QByteArray bytes = name.toUtf8();
    qsizetype length = std::min<qsizetype>(bytes.size(), sizeof field.Text);
    // Back off from a continuation byte to the first byte of its character.
    while (length > 0 && length < bytes.size() && (std::uint8_t(bytes[length]) & 0xC0) == 0x80)
        --length;
    bytes.truncate(length);
    field.Assign(bytes);
}

} // namespace

void TForm1::N13Click(TObject*) {
    if (MediaPlayer1->Tag != 0) {
        N20->SetVisible(false);
        N22->SetVisible(true);
    } else {
        N20->SetVisible(true);
        N22->SetVisible(false);
    }
    if (!runtime::FileExists(StoredName(Settings.MusicFile))) N20->SetVisible(false);
}

void TForm1::N14Click(TObject*) {
    MediaPlayer1->Tag = 0;
    try {
        MediaPlayer1->Stop();
        MediaPlayer1->Close();
    } catch (const std::exception&) {
        // Nothing was open.
    }
    // The dialog starts in the folder the last file came from; if that is gone, in
    // whatever directory is current.
    runtime::SetCurrentDir(StoredName(Settings.MusicDir));
    OpenDialog1->InitialDir = runtime::GetCurrentDir();
    if (!OpenDialog1->Execute()) return;
    try {
        MediaPlayer1->FileName = OpenDialog1->FileName;
        MediaPlayer1->Open();
        MediaPlayer1->Play();
        MediaPlayer1->Tag = 1;
        StoreName(Settings.MusicDir, QFileInfo(OpenDialog1->FileName).absolutePath());
        StoreName(Settings.MusicFile, OpenDialog1->FileName);
    } catch (const std::exception&) {
        Application->MessageBox(CannotOpenText());
    }
}

void TForm1::N20Click(TObject*) {
    try {
        MediaPlayer1->FileName = StoredName(Settings.MusicFile);
        MediaPlayer1->Open();
        MediaPlayer1->Play();
        MediaPlayer1->Tag = 1;
    } catch (const std::exception&) {
        Application->MessageBox(CannotOpenText());
    }
}

void TForm1::N22Click(TObject*) {
    MediaPlayer1->Tag = 0;
    MediaPlayer1->Stop();
    MediaPlayer1->Close();
}

void TForm1::MediaPlayer1Notify(TObject*) {
    if (MediaPlayer1->Tag != 1) return;
    try {
        MediaPlayer1->Play();
    } catch (const std::exception&) {
        // The sound device went away during the music and did not come back while the
        // player waited for it: the music stops, once, and says so.
        MediaPlayer1->Tag = 0;
        MediaPlayer1->Close();
        Application->MessageBox(CannotOpenText());
    }
}
