#pragma once

#include "platform/Defaults.h"

#include <map>
#include <memory>

namespace deze::native {

// User defaults kept as one XML property list per domain in a folder, written atomically.
// A file that cannot be read is moved aside under a new name and reported; when it cannot even
// be moved, the domain refuses to write rather than destroy it.
class FileDefaults final : public platform::Defaults {
public:
    explicit FileDefaults(QString folder);
    ~FileDefaults() override;

    platform::DefaultsDomain& domain(const QString& name) override;
    std::vector<platform::DefaultsLoadIssue> takeLoadIssues() override;

    QString fileFor(const QString& domainName) const;
    static bool isValidDomainName(const QString& name);

private:
    class Domain;
    QString folder_;
    std::map<QString, std::unique_ptr<Domain>> domains_;
    std::vector<platform::DefaultsLoadIssue> issues_;
};

} // namespace deze::native
