"""Edits shared by the content steps that add nodes to the bike and part templates."""

import os


def put_nodes(children, nodes):
    """Replaces the child of each node's name, or appends the node."""
    for node in nodes:
        for i, old in enumerate(children):
            if old.get("name") == node["name"]:
                children[i] = dict(node)
                break
        else:
            children.append(dict(node))


def find_node(nodes, name):
    """The first node of that name in the tree, depth first, or None."""
    for node in nodes:
        if node.get("name") == name:
            return node
        found = find_node(node.get("children", []), name)
        if found:
            return found
    return None


def visit_nodes(nodes, fn):
    """Calls fn on every node of the tree, parents first."""
    for node in nodes:
        fn(node)
        visit_nodes(node.get("children", []), fn)


def edit_bikes(root, read_json, write_json, fn):
    """Calls fn on every node of every bike template and writes the templates back."""
    for file_name in sorted(os.listdir(os.path.join(root, "MotorPrefabs"))):
        if not file_name.endswith(".json"):
            continue
        relative = os.path.join("MotorPrefabs", file_name)
        doc = read_json(relative)
        visit_nodes(doc.get("nodes", []), fn)
        write_json(relative, doc)


def part_files(root, folder):
    """The part files of one folder under Parts, as paths relative to the content root."""
    directory = os.path.join(root, "Parts", folder)
    return [os.path.join("Parts", folder, name) for name in sorted(os.listdir(directory)) if name.endswith(".json")]
