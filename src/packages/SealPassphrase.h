#pragma once

#include <QString>

#include <utility>

namespace deze::packages {

// The passphrase whose SHA-256 digest keys sealed settings files (the setting
// `presetSealPassphrase`). It is a secret of the program: never logged, shown or exported.
class SealPassphrase {
public:
    explicit SealPassphrase(QString text) : text_(std::move(text)) { }
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace deze::packages
