#include "kestro/repository/rinstance.h"
#include "kestro/repository/rrepository.h"
#include "kestro/results/kestroresult.h"
#include "kestro/systemtype/systemcheck.h"
#include "kestro/xmodule/globalconfig.h"
#include "kestro/xmodule/log.h"
#include "kestro/xmodule/rootprefix.h"
#include "kestro/xmodule/unreadable.h"

#include "options.h"
#include "progressbar.h"
#include "redfishtarget.h"

#include <boost/filesystem/operations.hpp>

#include <exception>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

using kestro::repository::RRepository;
namespace results = kestro::results;
namespace fs = boost::filesystem;

const char kToolName[] = "kestro";
const char kInventoryFile[] = "inventory.xml";
const char kCompareFile[] = "compare.xml";
const char kLogFile[] = "kestro.log";
const int kDefaultTypeTimeLimit = 600;

const char kUsage[] =
    "usage: kestro <command> [options]\n"
    "\n"
    "commands:\n"
    "  inventory --output DIR            gather this host's inventory: DIR/inventory.xml and the report site\n"
    "  inventory --redfish URL --output DIR\n"
    "                                    gather a server's inventory through its BMC's Redfish service;\n"
    "                                    URL is https://user[:password]@host[:port]\n"
    "  inventory --bmc URL --output DIR  gather this host's inventory and read its own BMC beside it\n"
    "                                    (storage, network adapters, BMC logs); without --bmc the BMC\n"
    "                                    that SMBIOS names as Redfish host interface is read, when it answers\n"
    "  report FILE.xml --output DIR      write the report site of an inventory file\n"
    "  compare OLD.xml NEW.xml --output DIR\n"
    "                                    compare two inventory files of one machine: DIR/compare.xml and\n"
    "                                    a site whose changed cells show the old and the new value\n"
    "\n"
    "options:\n"
    "  --output DIR      folder for the files, the site and kestro.log (created if missing)\n"
    "  --group NAME      inventory: collect only this group of the report category\n"
    "  --case NAME       with --redfish: cfc_oob (default), oob (any standard Redfish server),\n"
    "                    cfc_windows, cfc_rhel or cfc_sles\n"
    "  --ca-file FILE    with --redfish or --bmc: check the BMC's certificate against this CA bundle\n"
    "                    (otherwise the certificate is not checked)\n"
    "  --root DIR        inventory of this host: read its files under DIR instead of / (a mounted\n"
    "                    image, or copies of /sys, /proc, /etc and /run); also $KESTRO_ROOT\n"
    "  --log-level N     1 errors, 2 warnings, 3 progress (default), 4 tracing\n"
    "  --help            show this text\n"
    "  --version         show the tool's version\n"
    "\n"
    "A password left out of the URL comes from $KESTRO_PASSWORD, else from a prompt; a BMC found\n"
    "through the host interface is read as $KESTRO_BMC_USER with $KESTRO_PASSWORD.\n"
    "The exit status is 0 on success, else the number of the result code printed with the error.\n";

// The code table's number is the exit status, so scripts can tell failures apart.
int Fail(std::uint32_t code, const std::string& detail)
{
    const kestro::KestroResult result(code);
    std::cerr << "kestro: " << result.message;
    if (!detail.empty()) std::cerr << " " << detail;
    std::cerr << "\n";
    return static_cast<int>(code & 0xFF);
}

// Makes the output folder and starts the run's log in it; 0 or the failure's exit status.
int PrepareOutput(const Options& options)
{
    if (options.output.empty()) return Fail(results::RESULT_INVALID_PARAMETER, options.command + " needs --output DIR");
    boost::system::error_code error;
    fs::create_directories(options.output, error);
    if (!fs::is_directory(options.output, error)) return Fail(results::RESULT_CREATE_DIRECTORY_FAILED, options.output);
    const std::string logPath = (fs::path(options.output) / kLogFile).string();
    if (!XModule::SetLogFile(logPath)) return Fail(results::RESULT_WRITE_FILE_FAILED, logPath);
    XModule::SetLogLevel(options.logLevel);
    return 0;
}

std::string LogPath(const Options& options) { return (fs::path(options.output) / kLogFile).string(); }

void PrintSummary(RRepository& repo, const std::string& written)
{
    const std::vector<std::string> types = repo.GetCollectedInstanceTypes();
    std::size_t total = 0;
    for (const std::string& type : types) {
        std::vector<kestro::repository::RInstance*> records = repo.GetInstances(type);
        std::cout << "  " << type << ": " << records.size() << "\n";
        total += records.size();
        repo.FreeInstances(records);
    }
    std::cout << total << " records of " << types.size() << " types; " << written << "\n";
}

// How much of the run was spent on the BMC, for an operator who inventories many of them.
void PrintTransferTotals(RRepository& repo)
{
    const kestro::repository::RTransferTotals totals = repo.GetTransferTotals();
    if (totals.requests == 0) return;
    std::cout << "BMC requests: " << totals.requests << " sent, " << std::fixed << std::setprecision(2)
              << totals.waitSeconds << " s waiting for answers\n";
}

// The group names a user may pass to --group, for the message when one is not among them.
std::string GroupNames(const kestro::repository::RGroupList& groups)
{
    std::string names;
    for (const auto& group : groups) names += (names.empty() ? "" : ", ") + group.first;
    return names;
}

bool HasGroup(const kestro::repository::RGroupList& groups, const std::string& name)
{
    for (const auto& group : groups)
        if (group.first == name) return true;
    return false;
}

void RunByGroups(RRepository& repo, const kestro::repository::RGroupList& groups, const std::string& onlyGroup)
{
    ProgressBar progress(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!onlyGroup.empty() && groups[i].first != onlyGroup) continue;
        progress.StartGroup(i, groups[i].second);
        repo.RunInventory(groups[i].first);
    }
}

// Writes the site; 0 or the failure's exit status.
int WriteSite(RRepository& repo, const Options& options)
{
    if (!repo.WriteHTML(options.output))
        return Fail(results::RESULT_WRITE_FILE_FAILED, "report site in " + options.output + ", see " + LogPath(options));
    return 0;
}

// Writes an XML file into the output folder; 0 or the failure's exit status.
int WriteXmlFile(RRepository& repo, const char* fileName, const Options& options)
{
    if (repo.WriteXML(fileName, options.output)) return 0;
    return Fail(results::RESULT_WRITE_FILE_FAILED,
                (fs::path(options.output) / fileName).string() + ", see " + LogPath(options));
}

// The site is written even when the file was not, so nothing gathered is lost; the user is told
// which stands, and the exit status is the file's failure first, else the site's.
int Finish(RRepository& repo, int fileStatus, int siteStatus, const std::string& written, const Options& options)
{
    if (siteStatus == 0)
        PrintSummary(repo, fileStatus == 0 ? written : "only the report site was written to " + options.output);
    return fileStatus != 0 ? fileStatus : siteStatus;
}

// Collects by the case's category groups, then writes the file and the site.
int CollectAndWrite(RRepository& repo, const Options& options)
{
    repo.SetDataSource(kToolName, KESTRO_BUILD_TEXT, KESTRO_VERSION_TEXT);
    if (!repo.LoadCategories())
        return Fail(results::RESULT_INVALID_FILE, "no readable report category file, see " + LogPath(options));
    const kestro::repository::RGroupList groups = repo.GetInventoryGroups();
    if (!options.group.empty() && !HasGroup(groups, options.group))
        return Fail(results::RESULT_INVALID_PARAMETER,
                    "no group '" + options.group + "' in this case's report category; groups: " + GroupNames(groups));
    RunByGroups(repo, groups, options.group);
    const int fileStatus = WriteXmlFile(repo, kInventoryFile, options);
    const int status = Finish(repo, fileStatus, WriteSite(repo, options), "written to " + options.output, options);
    PrintTransferTotals(repo);
    return status;
}

const kestro::repository::RInventoryCase kRedfishCases[] = {
    kestro::repository::CaseCfcOob, kestro::repository::CaseOob, kestro::repository::CaseCfcWindows,
    kestro::repository::CaseCfcRhel, kestro::repository::CaseCfcSles};

bool FindRedfishCase(const std::string& name, kestro::repository::RInventoryCase& found)
{
    for (kestro::repository::RInventoryCase c : kRedfishCases)
        if (name.empty() || RRepository::INVENTORY_CASES[c] == name) {
            found = c;
            return true;
        }
    return false;
}

// The first check of a BMC gets the time one type of the run would get.
int CheckTimeLimit() { return XModule::GetGlobalConfigValue("KESTRO_TYPE_TIME_LIMIT", kDefaultTypeTimeLimit); }

// A BMC named by a URL: its address, its password (asked if need be) and the CA bundle to check it.
int ReadBmcAddress(const std::string& url, const Options& options, XModule::ConnectionInfo& bmc)
{
    std::string problem;
    if (!ParseRedfishUrl(url, bmc, problem) || !CompletePassword(bmc, problem))
        return Fail(results::RESULT_INVALID_PARAMETER, problem);
    if (!options.caFile.empty() && !fs::is_regular_file(options.caFile))
        return Fail(results::RESULT_FILE_NOT_EXIST, options.caFile);
    bmc.caFile = options.caFile;
    return 0;
}

// Everything about the BMC is checked before the output folder is made.
int ReadRedfishTarget(const Options& options, XModule::ConnectionInfo& target,
                      kestro::repository::RInventoryCase& inventoryCase)
{
    if (!FindRedfishCase(options.caseName, inventoryCase))
        return Fail(results::RESULT_INVALID_PARAMETER, "--case " + options.caseName + " is no Redfish case");
    return ReadBmcAddress(options.redfishUrl, options, target);
}

int RunRedfishInventory(const Options& options)
{
    XModule::ConnectionInfo target;
    kestro::repository::RInventoryCase inventoryCase = kestro::repository::CaseCfcOob;
    if (const int failed = ReadRedfishTarget(options, target, inventoryCase)) return failed;
    if (const int failed = PrepareOutput(options)) return failed;
    // Without this a wrong address or password would give an empty report and a success.
    if (!XModule::SystemCheck::IsRedfishSupported(target, CheckTimeLimit()))
        return Fail(results::RESULT_CONNECTION_FAILED, "no Redfish service answers at " + target.host +
                                                           ", see " + LogPath(options));
    if (inventoryCase != kestro::repository::CaseOob) {
        RRepository repo(target, inventoryCase);
        return CollectAndWrite(repo, options);
    }
    // A standard Redfish server: the ordinary modules, with the BMC standing for the host as well.
    RRepository repo(kestro::repository::ConnectOob);
    const std::vector<XModule::ConnectionInfo> bmc(1, target);
    repo.SetRestConnectionList(bmc);
    repo.SetCIMConnectionList(bmc);
    repo.SetIsWhitleySystem(XModule::SystemCheck::IsWhitleyPlatform(target));
    return CollectAndWrite(repo, options);
}

// What the local readers could not see, so a user knows what the report lacks and why.
void PrintUnreadable()
{
    const std::vector<std::string> notes = XModule::GetUnreadableNotes();
    if (notes.empty()) return;
    std::cout << "Not read, so missing from the report:\n";
    for (const std::string& note : notes) std::cout << "  " << note << "\n";
}

// The BMC named by --bmc, which must answer; else the host interface's, when one answers.
int FindOwnBmc(const Options& options, std::vector<XModule::ConnectionInfo>& bmcs)
{
    XModule::ConnectionInfo bmc;
    if (options.bmcUrl.empty()) {
        // A mounted image's host interface leads to no BMC of this machine.
        if (!options.root.empty() || !XModule::SystemCheck::FindHostInterfaceBmc(bmc)) return 0;
        TakeCredentialsFromEnvironment(bmc);
        std::cout << "Reading this host's BMC at " << bmc.host << ", found through its Redfish host interface\n";
        bmcs.push_back(bmc);
        return 0;
    }
    if (const int failed = ReadBmcAddress(options.bmcUrl, options, bmc)) return failed;
    if (!XModule::SystemCheck::IsRedfishSupported(bmc, CheckTimeLimit()))
        return Fail(results::RESULT_CONNECTION_FAILED, "no Redfish service answers at " + bmc.host);
    bmcs.push_back(bmc);
    return 0;
}

int RunLocalInventory(const Options& options)
{
    if (!options.root.empty()) {
        boost::system::error_code error;
        if (!fs::is_directory(options.root, error)) return Fail(results::RESULT_FILE_NOT_EXIST, options.root);
        XModule::SetRootPrefix(options.root);
    }
    std::vector<XModule::ConnectionInfo> bmcs;
    if (const int failed = FindOwnBmc(options, bmcs)) return failed;
    if (const int failed = PrepareOutput(options)) return failed;
    RRepository repo(kestro::repository::ConnectLocal);
    repo.SetRestConnectionList(bmcs);
    // The host itself is the one CIM connection: its own readers answer for it.
    XModule::ConnectionInfo host;
    host.host = "localhost";
    repo.SetCIMConnectionList(std::vector<XModule::ConnectionInfo>(1, host));
    repo.SetIsWhitleySystem(XModule::SystemCheck::IsWhitleyPlatform());
    const int status = CollectAndWrite(repo, options);
    PrintUnreadable();
    return status;
}

int RunInventory(const Options& options)
{
    if (!options.files.empty()) return Fail(results::RESULT_INVALID_PARAMETER, "inventory takes no file");
    if (!options.redfishUrl.empty() && !options.root.empty())
        return Fail(results::RESULT_INVALID_PARAMETER, "--root goes with an inventory of this host, not --redfish");
    if (!options.redfishUrl.empty() && !options.bmcUrl.empty())
        return Fail(results::RESULT_INVALID_PARAMETER, "--bmc goes with an inventory of this host, not --redfish");
    if (!options.redfishUrl.empty()) return RunRedfishInventory(options);
    if (!options.caseName.empty()) return Fail(results::RESULT_INVALID_PARAMETER, "--case goes with --redfish");
    if (!options.caFile.empty() && options.bmcUrl.empty())
        return Fail(results::RESULT_INVALID_PARAMETER, "--ca-file goes with --redfish or --bmc");
    return RunLocalInventory(options);
}

// Names the first input file that is missing; 0 when all are there.
int CheckInputFiles(const Options& options)
{
    boost::system::error_code error;
    for (const std::string& file : options.files)
        if (!fs::is_regular_file(file, error)) return Fail(results::RESULT_FILE_NOT_EXIST, file);
    return 0;
}

// Reads an inventory file that exists; 0 or the failure's exit status.
int ReadInventoryFile(RRepository& repo, const std::string& file, const Options& options)
{
    if (!repo.ReadXML(file, "")) return Fail(results::RESULT_INVALID_FILE, file + ", see " + LogPath(options));
    return 0;
}

// Builds the modules and categories of the file's machine; 0 or the failure's exit status.
int PrepareForReport(RRepository& repo, const Options& options)
{
    repo.InitDepModules();
    if (!repo.LoadCategories())
        return Fail(results::RESULT_INVALID_FILE, "no readable report category file, see " + LogPath(options));
    return 0;
}

int RunReport(const Options& options)
{
    if (options.files.size() != 1) return Fail(results::RESULT_INVALID_PARAMETER, "report takes one FILE.xml");
    if (const int failed = CheckInputFiles(options)) return failed;
    if (const int failed = PrepareOutput(options)) return failed;
    RRepository repo(kestro::repository::ConnectNone);
    if (const int failed = ReadInventoryFile(repo, options.files[0], options)) return failed;
    if (const int failed = PrepareForReport(repo, options)) return failed;
    if (const int failed = WriteSite(repo, options)) return failed;
    PrintSummary(repo, "report written to " + options.output);
    return 0;
}

int RunCompare(const Options& options)
{
    if (options.files.size() != 2) return Fail(results::RESULT_INVALID_PARAMETER, "compare takes OLD.xml NEW.xml");
    if (const int failed = CheckInputFiles(options)) return failed;
    if (const int failed = PrepareOutput(options)) return failed;
    // Each file alone first, so a broken one is named before the comparison.
    for (const std::string& file : options.files) {
        RRepository probe(kestro::repository::ConnectNone);
        if (const int failed = ReadInventoryFile(probe, file, options)) return failed;
    }
    RRepository repo(kestro::repository::ConnectNone);
    if (!repo.ReadXML(options.files[0], options.files[1]))
        return Fail(results::RESULT_UPDATE_INCOMPATIBLE_XML_RESULT,
                    "the files come from different kinds of machine, see " + LogPath(options));
    const int fileStatus = WriteXmlFile(repo, kCompareFile, options);
    int siteStatus = PrepareForReport(repo, options);
    if (siteStatus == 0) siteStatus = WriteSite(repo, options);
    return Finish(repo, fileStatus, siteStatus, "comparison written to " + options.output, options);
}

int Dispatch(const Options& options)
{
    if (options.command == "inventory") return RunInventory(options);
    if (options.command == "report") return RunReport(options);
    if (options.command == "compare") return RunCompare(options);
    std::cerr << kUsage;
    return Fail(results::RESULT_INVALID_COMMAND, "'" + options.command + "'");
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string problem;
    if (!ParseArguments(argc, argv, options, problem)) {
        std::cerr << kUsage;
        return Fail(results::RESULT_INVALID_PARAMETER, problem);
    }
    if (options.command.empty() || options.command == "--help" || options.command == "-h") {
        std::cout << kUsage;
        return options.command.empty() ? Fail(results::RESULT_INVALID_COMMAND, "no command given") : 0;
    }
    if (options.command == "--version") {
        std::cout << kToolName << " " << KESTRO_VERSION_TEXT << " (build " << KESTRO_BUILD_TEXT << ")\n";
        return 0;
    }
    int status = 0;
    try {
        status = Dispatch(options);
    } catch (const std::exception& e) {
        status = Fail(results::RESULT_INTERNAL_ERROR, e.what());
    }
    XModule::SetLogFile("");
    return status;
}
