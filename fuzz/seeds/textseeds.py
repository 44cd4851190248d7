#!/usr/bin/env python3
"""Writes the text seeds of the fuzz targets into OUTPUT/<target>/: the string literals of each
parser's unit tests (adjacent literals joined, escapes undone), the fixture and data files, and
files that Debian packages install (pci.ids, unit files, copyright files, a zone file); nothing
of the machine's own state (/proc, /etc/passwd, the package database), which would name it.
scripts/fuzz.sh --seed merges them into fuzz/corpus/<target>/ so that only inputs that add
coverage are kept. Usage: textseeds.py SOURCE_ROOT OUTPUT"""

import hashlib
import json
import os
import re
import sys

ROOT = sys.argv[1]
OUT = sys.argv[2]
MAX_SEED = 64 * 1024

SIMPLE_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', '\\': '\\', '"': '"', "'": "'",
                  'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v', '?': '?'}


def unescape(body):
    """The bytes of a C++ narrow literal's body."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out += c.encode('utf-8')
            i += 1
            continue
        n = body[i + 1]
        if n == 'x':
            j = i + 2
            while j < len(body) and body[j] in '0123456789abcdefABCDEF':
                j += 1
            out.append(int(body[i + 2:j], 16) & 0xFF)
            i = j
        elif n in '01234567':
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in '01234567':
                j += 1
            out.append(int(body[i + 1:j], 8) & 0xFF)
            i = j
        elif n in 'uU':
            width = 4 if n == 'u' else 8
            out += chr(int(body[i + 2:i + 2 + width], 16)).encode('utf-8')
            i += 2 + width
        else:
            out += SIMPLE_ESCAPES.get(n, n).encode('utf-8')
            i += 2
    return bytes(out)


def literals(path):
    """Every string literal of a C++ file, adjacent ones joined as the compiler joins them."""
    text = open(path, encoding='utf-8', errors='surrogateescape').read()
    found = []
    current = None
    i = 0
    while i < len(text):
        c = text[i]
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = len(text) if i < 0 else i
            continue
        if text.startswith('/*', i):
            i = text.find('*/', i) + 2
            continue
        raw = re.match(r'(?:u8|[uUL])?R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = text.find(')' + raw.group(1) + '"', i + raw.end())
            piece = text[i + raw.end():end].encode('utf-8', errors='surrogateescape')
            current = (current or b'') + piece
            i = end + len(raw.group(1)) + 2
            continue
        if c == "'":
            m = re.match(r"'(\\.[^']*|[^'\\])'", text[i:])
            i += m.end() if m else 1
            continue
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == '\\' else 1
            piece = unescape(text[i + 1:j])
            current = (current or b'') + piece
            i = j + 1
            continue
        if not c.isspace() and current is not None:
            found.append(current)
            current = None
        i += 1
    if current is not None:
        found.append(current)
    return found


written = {}


def seed(target, data, prefix=b''):
    data = prefix + data
    if not data or len(data) > MAX_SEED:
        return
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
    written[target] = written.get(target, 0) + 1


def test_literals(target, tests, prefix=b'', minimum=3):
    """`tests`: paths under tests/, or lists of them as unit() gives."""
    for test in tests:
        for path in ([test] if isinstance(test, str) else test):
            for literal in literals(os.path.join(ROOT, 'tests', path)):
                if len(literal) >= minimum:
                    seed(target, literal, prefix)


def file_seed(target, path, prefix=b'', limit=MAX_SEED):
    try:
        with open(path, 'rb') as f:
            data = f.read(limit)
    except OSError:
        return
    seed(target, data, prefix)


def unit(name):
    """The unit tests of a reader: its own test file, or the grouped files that include its header."""
    own = 'unit/%s_test.cpp' % name
    if os.path.exists(os.path.join(ROOT, 'tests', own)):
        return [own]
    folder = os.path.join(ROOT, 'tests', 'unit')
    including = []
    for test in sorted(os.listdir(folder)):
        with open(os.path.join(folder, test), encoding='utf-8', errors='surrogateescape') as f:
            if '/%s.h"' % name in f.read():
                including.append('unit/' + test)
    if not including:
        sys.exit('textseeds: no unit test reads %s' % name)
    return including


# Repository and report files.
test_literals('decodetext', [unit('rinstance'), unit('rrepository'), unit('rstorecomparer')])
test_literals('bbcode', [unit('rbbcoderenderer'), unit('rinstanceshtmlwriter')])
test_literals('reportcategory', [unit('rreportcategory')])
for name in sorted(os.listdir(os.path.join(ROOT, 'data'))):
    if name.startswith('reportcategory_'):
        file_seed('reportcategory', os.path.join(ROOT, 'data', name))
test_literals('tooltip', [unit('rtooltip')])
file_seed('tooltip', os.path.join(ROOT, 'data', 'tooltip.xml'))
repository_tests = unit('rrepository') + unit('rstorecomparer') + unit('rinstance') + unit('rreportsite')
test_literals('repositoryxml', repository_tests)
xml_literals = [l for t in repository_tests for l in literals(os.path.join(ROOT, 'tests', t)) if b'<' in l]
for older in xml_literals[:6]:
    for newer in xml_literals[:6]:
        seed('repositoryxml', older + b'<!--compare-->' + newer)
file_seed('repositoryxml', os.path.join(ROOT, 'tests', 'browser', 'fixtures', 'windows_events.xml'))
file_seed('reportsite', os.path.join(ROOT, 'tests', 'browser', 'fixtures', 'windows_events.xml'))
for literal in xml_literals:
    seed('reportsite', literal)
# The shape of a real run's file (KESTRO_FUZZ_INVENTORY=DIR/inventory.xml): the first record of
# each type, every value replaced by a sample, so that nothing of the inventoried host remains.
SAMPLES = ['N/A', '2048 MiB', 'Yes', '[b]sample[/b] [url=https://example.com]link[/url]', 'base64encode c2FtcGxl',
           '2026-01-02T03:04:05', 'sample text']
if os.environ.get('KESTRO_FUZZ_INVENTORY'):
    import xml.etree.ElementTree as ET
    tree = ET.parse(os.environ['KESTRO_FUZZ_INVENTORY'])
    store = tree.getroot().find('repository')
    seen = set()
    for record in list(store):
        if record.tag in seen:
            store.remove(record)
        seen.add(record.tag)
    for number, value in enumerate(store.iter('value')):
        value.text = SAMPLES[number % len(SAMPLES)]
    for name in ('buildversion',):
        for element in store.iter(name):
            element.text = 'sample'
    text = ET.tostring(tree.getroot(), encoding='utf-8')
    for target in ('repositoryxml', 'reportsite'):
        seed(target, text)

# Redfish answers: the pointer line, then the document.
test_literals('jsonread', [unit('jsonread')], b'/Members\n')
bmc = os.path.join(ROOT, 'tests', 'fixtures', 'bmc')
pages = {}
for folder, _, files in os.walk(bmc):
    if 'index.json' in files:
        url = '/' + os.path.relpath(folder, os.path.join(bmc, os.path.relpath(folder, bmc).split(os.sep)[0]))
        with open(os.path.join(folder, 'index.json'), 'rb') as f:
            pages.setdefault(os.path.relpath(folder, bmc).split(os.sep)[0], {})[url] = f.read()
for tree, tree_pages in sorted(pages.items()):
    for url, body in sorted(tree_pages.items()):
        seed('jsonread', body, b'/Status/Health\n')
        try:
            doc = json.loads(body)
        except ValueError:
            continue
        members = doc.get('Members') if isinstance(doc, dict) else None
        if not members:
            continue
        # A collection and its members as a BMC of its own.
        site = {url: doc}
        for member in members[:4]:
            link = member.get('@odata.id', '') if isinstance(member, dict) else ''
            if link in tree_pages:
                try:
                    site[link] = json.loads(tree_pages[link])
                except ValueError:
                    # A page that is no JSON stays its raw text, as the target takes a string.
                    site[link] = tree_pages[link].decode('utf-8', errors='replace')
        seed('jsonread', json.dumps(site).encode(), b'/Members\n')

test_literals('httpheaders', [unit('restclient'), unit('redfishclient'), unit('restsession')])
seed('httpheaders', b'HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n'
     b'OData-Version: 4.0\r\nX-Auth-Token: 4b9a\r\nLocation: /redfish/v1/SessionService/Sessions/1\r\n'
     b'Set-Cookie: QSESSIONID=aa; Path=/; Secure\r\nContent-Length: 2\r\n\r\n')
test_literals('globalconfig', [unit('globalconfig')])
file_seed('globalconfig', os.path.join(ROOT, 'data', 'global.config'))
test_literals('osrelease', [unit('osbasics')])
file_seed('osrelease', '/usr/lib/os-release')
for url in [b'https://admin:secret@bmc.example', b'http://USERID@10.0.0.2:8080/', b'https://u:p@[fe80::1%25eth0]:443',
            b'https://root@[2001:db8::5]', b'https://a%40b:p%3Aw@bmc.example:65535', b'ftp://u@h', b'https://bmc.example']:
    seed('redfishurl', url)
test_literals('redfishurl', ['integration/kestro_redfish_test.cpp', 'integration/kestro_tool_test.cpp'])

# Local readers.
test_literals('dpkgstatus', [unit('dpkgstatus')], b'\0')
test_literals('dpkgstatus', [unit('dpkgstatus')], b'\1')
for package in ['libc6', 'bash', 'curl', 'libboost1.81-dev']:
    file_seed('dpkgstatus', '/usr/share/doc/%s/copyright' % package, b'\1', 8 * 1024)
test_literals('unitfile', [unit('systemdunits')])
for name in ['systemd-journald.service', 'getty@.service', 'ssh.service', 'cron.service']:
    file_seed('unitfile', '/lib/systemd/system/' + name)
test_literals('kmsg', [unit('kernelringbuffer')], b'\0')
test_literals('kmsg', [unit('kernelringbuffer')], b'\1')
test_literals('mountinfo', [unit('mountpoints'), unit('blockdevices')])
test_literals('procstat', [unit('processes')])
test_literals('cpuinfo', [unit('cpuinfo'), unit('dmiinventory')])
test_literals('udev', [unit('udevdatabase'), unit('blockdevices'), unit('dmiinventory')])
# Ids asked for (vendor 8086, device 1572, class 02, subclass 00), then the file.
ids = b'\x80\x86\x15\x72\x02\x00'
test_literals('hardwareids', [unit('hardwareids'), unit('pcidevices'), unit('usbdevices')], ids)
file_seed('hardwareids', '/usr/share/misc/pci.ids', ids, 24 * 1024)
test_literals('cdrom', [unit('opticaldrives')])

# The line readers behind their selector byte (see fuzz/targets/lineparsers.cpp).
for selector, tests in [(0, ['meminfo']), (1, ['swaps']), (2, ['usersessions', 'processes']),
                        (4, ['usersessions']), (5, ['environmentvariables']), (6, ['systemlog'])]:
    test_literals('lineparsers', [unit(t) for t in tests], bytes([selector]))

# The other readers behind their selector byte (see fuzz/targets/miscparsers.cpp).
for selector, tests in [(0, ['bootconfiguration']), (1, ['initsystem']), (2, ['kernelmodules']),
                        (3, ['osbasics']), (4, ['rpmpackages']), (5, ['scsidevices']),
                        (6, ['valueformat', 'pcidevices', 'hwmonsensors']), (7, ['systemdunits']),
                        (8, ['timezone']), (9, ['usbdevices']), (10, ['graphicsinventory']),
                        (11, ['logtext', 'kernelringbuffer']), (12, ['smbiosdecode', 'valueformat']),
                        (13, ['hwmonsensors']), (14, ['powersupplies'])]:
    test_literals('miscparsers', [unit(t) for t in tests], bytes([selector]))
file_seed('miscparsers', '/usr/share/zoneinfo/Europe/Berlin', bytes([8]))
seed('miscparsers', b'name=nct6779\nfan1_input=1200\nfan1_min=300\nfan1_alarm=0\nfan2_input=0\nfan2_fault=1\n'
     b'fan3_label=CPU FAN\nfan3_input=800\nfan3_min=900\n', bytes([13]))
seed('miscparsers', b'name=dps800\npower1_label=pout1\npower1_input=412500000\ncurr1_crit_alarm=0\n'
     b'in1_alarm=1\ntype=Mains\nonline=1\npresent=1\nhealth=Good\nmodel_name=PSU A\npower_now=98000000\n',
     bytes([14]))

# The BMC event log readers behind their selector byte (see fuzz/targets/eventlogs.cpp).
test_literals('eventlogs', [unit('hostsel')], bytes([1]))
for path in ['Systems/Node-A1/index.json', 'Systems/Node-A1/LogServices/SEL/Entries/index.json',
             'Systems/Node-A1/LogServices/SEL/Entries/4/index.json']:
    file_seed('eventlogs', os.path.join(ROOT, 'tests/fixtures/bmc/standard/redfish/v1', path), bytes([2]))
file_seed('eventlogs', os.path.join(ROOT, 'data/EventID_SupportLists.json'), bytes([3]))
test_literals('eventlogs', [unit('reventidlink')], bytes([3]))

# The event id links: family and flags, id, machine type and product name, then the support list
# (see fuzz/targets/eventlinks.cpp).
support_list = os.path.join(ROOT, 'data/EventID_SupportLists.json')
for header in [b'\x01806F0107A1B2\n7D76\nRX650 V3\n', b'\x030x80070204C0DE\n9Z99\nRX350\n',
               b'\x07FQXSPCA0012I\n7Z70\nRX650 V3 -[7Z70CTO1WW]-\n']:
    file_seed('eventlinks', support_list, header)
    test_literals('eventlinks', [unit('reventidlink')], header)


def joined(*paths):
    """The files at `paths`, NUL between them, for the targets that take several texts at once."""
    parts = []
    for path in paths:
        with open(os.path.join(ROOT, path), 'rb') as f:
            parts.append(f.read())
    return b'\0'.join(parts)


def tree_seeds(target, selector, trees, marks):
    """Every page of the Redfish fixture trees whose path holds one of `marks`."""
    for tree in trees:
        for folder, _, files in sorted(os.walk(os.path.join(ROOT, 'tests/fixtures/bmc', tree))):
            if 'index.json' in files and any(mark in folder for mark in marks):
                file_seed(target, os.path.join(folder, 'index.json'), bytes([selector]))


# The storage readers behind their selector byte (see fuzz/targets/storageoutputs.cpp).
seed('storageoutputs', joined('tests/fixtures/storcli/call_show_all.json', 'tests/fixtures/storcli/drives_show_all.json'),
     bytes([0]))
test_literals('storageoutputs', [unit('storcliparser')], bytes([0]))
file_seed('storageoutputs', os.path.join(ROOT, 'tests/fixtures/arcconf/getconfig_1_al.txt'), bytes([1]))
test_literals('storageoutputs', [unit('arcconfparser')], bytes([1]))
mvcli = ['tests/fixtures/mvcli/info_%s.txt' % name for name in ('hba', 'vd', 'pd')]
seed('storageoutputs', joined(*mvcli), bytes([2]))
test_literals('storageoutputs', [unit('marvellparser')], bytes([2]))
for path in mvcli + ['tests/fixtures/arcconf/getconfig_1_al.txt']:
    file_seed('storageoutputs', os.path.join(ROOT, path), bytes([3]))
test_literals('storageoutputs', [unit('raidcodes')], bytes([4]))
tree_seeds('storageoutputs', 5, ['standard', 'storages'], ['Drives', 'Storage'])
seed('storageoutputs', b'Samsung SSD 980\nS64DNX0R\n0000:3b:00.0\n1B2QGXA7\n1953525168\n0\nATA\nMicron_5300\n'
     b'D3MU001\n3750748848\n', bytes([6]))
seed('storageoutputs', b'\n\n\n\n\n0\nSEAGATE\nXS800LE70084\n0003\n1562824368\n', bytes([6]))

# The network readers behind their selector byte (see fuzz/targets/networksources.cpp).
for selector in range(3):
    test_literals('networksources', [unit('networkreaders')], bytes([selector]), minimum=1)
for value in [b'0000:19:00.1', b'/sys/devices/pci0000:00/0000:00:03.0/virtio2/net/eth0', b'25000', b'0x1003',
              b'up\n1', b'unknown\n0', b'32']:
    seed('networksources', value, bytes([0]))
tree_seeds('networksources', 2, ['standard'], ['NetworkAdapters'])
seed('networksources', b'\x00\x1b\x21\x3c\x4d\x5e', bytes([3]))

for target in sorted(written):
    print('%-16s %d seeds' % (target, written[target]))
