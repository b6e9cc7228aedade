#!/usr/bin/python3
"""Makes a clean root of this machine's own packages: the essential set,
apt, and every package a Debian package depends on, with nothing else.

Usage: clean-root.py PACKAGE.deb ROOT

Each package's files are hard-linked from the machine (copied where they
cannot be), its record put into the root's dpkg database, so that apt and
dpkg inside the root see exactly these packages installed. A dependency
this machine cannot satisfy ends the script with exit status 1 and names it.
"""
import os
import re
import shutil
import stat
import subprocess
import sys

# Folders where a package's scripts make files of its own; elsewhere (/var,
# /tmp, /root) unlisted files are the machine's, not the package's.
PACKAGE_FOLDERS = ("/etc/", "/usr/lib/", "/usr/share/")
FIELDS = ["Package", "Essential", "Priority", "Depends", "Pre-Depends", "Provides"]


def installed_packages():
    """name -> record of every package installed on this machine."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f", "\t".join("${%s}" % f for f in FIELDS) + "\t${db:Status-Abbrev}\n"],
        check=True, capture_output=True, text=True).stdout
    packages, providers = {}, {}
    for line in out.splitlines():
        values = line.split("\t")
        record = dict(zip(FIELDS + ["Status"], values))
        if not record["Status"].startswith("ii"):
            continue
        packages[record["Package"]] = record
        for provided in sum(split_list(record["Provides"]), []):
            providers.setdefault(provided, []).append(record["Package"])
    return packages, providers


def split_list(field):
    """Package names of a Depends-like field, each alternative group a list."""
    groups = []
    for group in field.split(","):
        names = [re.sub(r"[\s(\[].*$", "", alt.strip()).split(":")[0] for alt in group.split("|")]
        names = [n for n in names if n]
        if names:
            groups.append(names)
    return groups if field.strip() else []


def closure(roots, packages, providers):
    chosen, missing, work = set(), [], list(roots)
    while work:
        group = work.pop()
        candidates = [n for n in group if n in packages]
        candidates += [p for n in group for p in providers.get(n, [])]
        if not candidates:
            missing.append(" | ".join(group))
            continue
        name = candidates[0]
        if name in chosen:
            continue
        chosen.add(name)
        record = packages[name]
        work.extend(split_list(record["Depends"]))
        work.extend(split_list(record["Pre-Depends"]))
    return chosen, missing


def place(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if os.path.islink(source):
        if not os.path.lexists(target):
            os.symlink(os.readlink(source), target)
    elif os.path.isdir(source):
        os.makedirs(target, exist_ok=True)
    elif os.path.isfile(source) and not os.path.lexists(target):
        # Linked only where nothing in the root writes; configuration is copied.
        if source.startswith(("/usr/", "/bin/", "/sbin/", "/lib")):
            try:
                os.link(source, target)
                return
            except OSError:
                pass
        shutil.copy2(source, target)


def package_lists():
    """name -> the paths its files list names, for every installed package."""
    lists = {}
    folder = "/var/lib/dpkg/info"
    for entry in os.listdir(folder):
        if entry.endswith(".list"):
            with open(os.path.join(folder, entry), encoding="utf-8", errors="surrogateescape") as listed:
                paths = [p for p in listed.read().splitlines()
                         if p.startswith("/") and p != "/." and not p.startswith(("/proc", "/dev", "/sys"))]
            lists.setdefault(entry[:-5].split(":")[0], []).extend(paths)
    return lists


def place_tree(source, target):
    place(source, target)
    if os.path.isdir(source) and not os.path.islink(source):
        for entry in sorted(os.listdir(source)):
            place_tree(os.path.join(source, entry), os.path.join(target, entry))


def main():
    deb, root = sys.argv[1], os.path.abspath(sys.argv[2])
    packages, providers = installed_packages()
    control = subprocess.run(["dpkg-deb", "-f", deb, "Depends", "Pre-Depends"],
                             check=True, capture_output=True, text=True).stdout
    roots = []
    for line in control.splitlines():
        roots.extend(split_list(line.split(":", 1)[1] if ":" in line else line))
    roots += [[n] for n, r in packages.items() if r["Essential"] == "yes"]
    roots.append(["apt"])
    chosen, missing = closure(roots, packages, providers)
    if missing:
        print("this machine cannot satisfy: " + ", ".join(sorted(set(missing))), file=sys.stderr)
        return 1

    os.makedirs(root, exist_ok=True)
    # Merged /usr: the top-level folders are links, as on the machine.
    for top in ["bin", "sbin", "lib", "lib32", "lib64", "libx32"]:
        if os.path.islink("/" + top):
            os.makedirs(os.path.join(root, "usr", top), exist_ok=True)
            os.symlink(os.readlink("/" + top), os.path.join(root, top))

    lists = package_lists()
    owners, owned = {}, set()
    for name, paths in lists.items():
        owned.update(paths)
        for path in paths:
            if os.path.isdir(path) and not os.path.islink(path):
                owners.setdefault(path, set()).add(name)

    info = os.path.join(root, "var/lib/dpkg/info")
    os.makedirs(info, exist_ok=True)
    for name in sorted(chosen):
        for path in lists.get(name, []):
            place(path, root + path)
            # Files its scripts made in folders of its own (LibreOffice's
            # configuration, for one) belong to the installed package too.
            if owners.get(path) == {name} and path.startswith(PACKAGE_FOLDERS) and path.count("/") >= 3:
                for made in sorted(os.listdir(path)):
                    if path.rstrip("/") + "/" + made not in owned:
                        place_tree(os.path.join(path, made), os.path.join(root + path, made))
    for entry in os.listdir("/var/lib/dpkg/info"):
        base, _, kind = entry.rpartition(".")
        if base.split(":")[0] in chosen and kind in ("list", "md5sums", "conffiles", "shlibs", "symbols"):
            shutil.copy2(os.path.join("/var/lib/dpkg/info", entry), info)

    status = subprocess.run(["dpkg-query", "-s"] + sorted(chosen), check=True, capture_output=True, text=True).stdout
    status_file = os.path.join(root, "var/lib/dpkg/status")
    if os.path.lexists(status_file):
        os.unlink(status_file)
    with open(status_file, "w") as out:
        out.write(status if status.endswith("\n") else status + "\n")
    for name in ["available", "diversions", "statoverride"]:
        open(os.path.join(root, "var/lib/dpkg", name), "a").close()
    for name in ["updates", "triggers", "alternatives"]:
        os.makedirs(os.path.join(root, "var/lib/dpkg", name), exist_ok=True)
    for name in ["var/lib/apt/lists/partial", "var/cache/apt/archives/partial", "var/log/apt", "tmp", "proc", "dev", "etc/apt"]:
        os.makedirs(os.path.join(root, name), exist_ok=True)
    os.chmod(os.path.join(root, "tmp"), 0o1777)

    # Users and name look-ups are made by maintainer scripts, not listed by any package.
    for name in ["passwd", "group", "shadow", "nsswitch.conf", "hosts"]:
        if os.path.exists("/etc/" + name):
            shutil.copy2("/etc/" + name, os.path.join(root, "etc", name))
    for name, minor in [("null", 3), ("zero", 5), ("random", 8), ("urandom", 9)]:
        node = os.path.join(root, "dev", name)
        if not os.path.exists(node):
            os.mknod(node, 0o666 | stat.S_IFCHR, os.makedev(1, minor))
            os.chmod(node, 0o666)
    print("%d packages in %s" % (len(chosen), root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
