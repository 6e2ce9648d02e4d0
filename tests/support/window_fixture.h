// window_fixture.h: the real window started in a folder of its own, with its error box captured.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "game/texts.h"
#include "platform/qt/application.h"
#include "tests/support/qt_test_app.h"

// Each test gets a fresh folder holding the shipped pictures and score file as the current
// directory; what the error box would show goes to Report instead of a modal box.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(dir_.isValid());
        oldDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        const QDir assets(QStringLiteral(WENDELOOP_ASSETS_DIR));
        for (const QString& name : assets.entryList(QDir::Files)) {
            QFile::copy(assets.filePath(name), dir_.filePath(name));
        }
        oldReporter_ = SetReporter(
            [this](const std::string& title, const std::string& text) { Report(title, text); });
    }
    void TearDown() override {
        form_.reset();
        SetReporter(oldReporter_);
        QDir::setCurrent(oldDir_);
    }

    // Receives what the error box would show.
    virtual void Report(const std::string& title, const std::string& text) = 0;
    // Lets a test hook into the window before it is shown.
    virtual void Prepare(TForm1&) {}

    // Shows the window and makes it active, which raises its one activation.
    TForm1& Start() {
        form_ = std::make_unique<TForm1>();
        Prepare(*form_);
        form_->show();
        QApplication::setActiveWindow(form_.get());
        QApplication::processEvents();
        return *form_;
    }
    std::string FullPath(const char* name) const {
        return QFileInfo(dir_.filePath(name)).absoluteFilePath().toStdString();
    }

    QTemporaryDir dir_;
    QString oldDir_;
    Reporter oldReporter_;
    std::unique_ptr<TForm1> form_;
};

// The window in the language of the test's parameter, Dutch again afterwards; what the error
// box would show is kept in reports_.
class LanguageWindowTest : public WindowTest, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        SetLanguage(GetParam());
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetLanguage(Language::Dutch);
    }
    void Report(const std::string& title, const std::string& text) override {
        reports_.push_back(title + "|" + text);
    }

    std::vector<std::string> reports_;
};
