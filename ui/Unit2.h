#pragma once
// The about window: a fixed dialog that presents the program, owned by the
// main window. ShowAboutWindow makes it at its first showing and shows it
// (centred the first time, where it was left every later time);
// CloseAboutWindow hides it again. It is never destroyed before the program
// ends and changes nothing of the tournament.

#include "ui/BitBtn.h"
#include "ui/Controls.h"

#include <QByteArray>
#include <QDialog>

#include <optional>

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // In creation order: a later control lies above an earlier one.
    TLabel *Label1;
    TPanel *Panel1;
    TImage *Image1;
    TBitBtn *BitBtn1;
    TStaticText *StaticText1;
    TStaticText *StaticText2;
    TStaticText *StaticText3;
    TStaticText *StaticText4;
    TStaticText *StaticText5;
    TStaticText *StaticText6;
    TStaticText *StaticText7;
    TStaticText *StaticText8;
    TStaticText *StaticText9;
    TStaticText *StaticText10;
    TStaticText *StaticText11;

    // Shows the window, or only brings it forward and activates it when it
    // is already open.
    void showWindow();
    // Hides the window; its place stays for the next showing.
    void hideWindow();

    void BitBtn1Click();

    // JPEG data to decode instead of the built-in picture. Takes effect at
    // the first showing, which is when the picture is decoded.
    void setPictureData(const QByteArray &jpeg);

    // The window has no cancel button: nothing rejects it.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadPicture();

    bool m_placed = false;
    bool m_pictureLoaded = false;
    std::optional<QByteArray> m_pictureData;
};

extern TAboutBox *AboutBox;

// The same two operations on the one instance AboutBox. ShowAboutWindow
// makes it first, owned by the main window, if there is none yet: hidden
// until then it is nothing anyone could see or a screen reader could find,
// and start-up is spared its controls.
void ShowAboutWindow();
void CloseAboutWindow();
