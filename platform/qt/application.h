// application.h: how an error that leaves a handler is shown, and the guard around handlers.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/exceptions.h"

class QMessageBox;

// Shows a report with a title and a text; the default one is a modal error box.
using Reporter = std::function<void(const std::string& title, const std::string& text)>;

// Returns the title of a program: its file name up to the first dot, lower case but the first
// letter upper case.
std::string ApplicationTitle(std::string_view programPath);
// Returns the running program's title.
std::string ApplicationTitle();
// Builds the error box that the default reporter shows: error icon, OK button, the text shown
// as plain text, never as markup.
std::unique_ptr<QMessageBox> MakeErrorBox(const std::string& title, const std::string& text);
// Replaces the reporter, e.g. to capture reports in tests; returns the one it replaces.
Reporter SetReporter(Reporter reporter);
// Reports an error that left a handler; the program then goes on with the next event.
void ReportException(const std::exception& error);
// Reports a message as ReportException reports an error's.
void Report(const std::string& message);

// Runs a handler body and reports an error that leaves it.
template <typename Body>
void Guard(Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ReportException(error);
    }
}
