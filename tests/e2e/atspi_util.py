# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""What the end-to-end scripts read of the accessibility tree."""
import pyatspi


def walk(node):
    """The node and everything below it, depth first."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def text_of(node):
    """A field's text, or None where the node has no Text interface."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None
