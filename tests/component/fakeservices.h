#pragma once

#include "taskdialog/qt/systemservices.h"

#include <QStringList>

#include <optional>

// Platform services with answers chosen by the test; records what was asked and started.
class FakeServices : public Qor::TPlatformServices {
public:
    int osMajor = 0;
    bool hasGetLocaleInfoEx = false;            // "kernel32" export look-up
    bool hasTaskDialogIndirect = false;         // "comctl32.dll" export look-up
    std::optional<std::uint32_t> comctlVersion; // file version (MS part); none = unreadable

    int exportLookups = 0;
    QStringList opened;         // targets handed to "open"
    QList<QStringList> started; // {program, parameters}

    int OsMajorVersion() override { return osMajor; }
    bool HasModuleExport(const QString &Module, const QString &Export, bool) override
    {
        ++exportLookups;
        if (Module.compare(QLatin1String("kernel32"), Qt::CaseInsensitive) == 0)
            return hasGetLocaleInfoEx && Export == QLatin1String("GetLocaleInfoEx");
        if (Module.compare(QLatin1String("comctl32.dll"), Qt::CaseInsensitive) == 0)
            return hasTaskDialogIndirect && Export == QLatin1String("TaskDialogIndirect");
        return false;
    }
    std::optional<std::uint32_t> FileVersionMS(const QString &FileName) override
    {
        if (FileName.compare(QLatin1String("COMCTL32.DLL"), Qt::CaseInsensitive) == 0)
            return comctlVersion;
        return std::nullopt;
    }
    void ShellOpen(Qor::TWindowHandle, const QString &Target) override { opened.append(Target); }
    void ShellStartProgram(Qor::TWindowHandle, const QString &FileName, const QString &Parameters) override
    {
        started.append({FileName, Parameters});
    }
};

// Installs services for the lifetime of the object.
class ScopedServices {
public:
    explicit ScopedServices(Qor::TPlatformServices *services) : m_previous(Qor::SetPlatformServices(services)) {}
    ~ScopedServices() { Qor::SetPlatformServices(m_previous); }

private:
    Qor::TPlatformServices *m_previous;
};

constexpr std::uint32_t versionMS(int major, int minor) { return (std::uint32_t(major) << 16) | std::uint32_t(minor); }
