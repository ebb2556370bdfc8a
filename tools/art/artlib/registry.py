"""The list of every sprite the generator writes, with what the manifest says about it."""


class Sprite:
    def __init__(self, resource_path, svg, purpose, section):
        self.resource_path = resource_path
        self.width = svg.width
        self.height = svg.height
        self.text = svg.text()
        self.purpose = purpose
        self.section = section


class Registry:
    def __init__(self):
        self.sprites = []
        self._paths = set()
        self.notes = {}

    def add(self, resource_path, svg, purpose, section):
        if resource_path in self._paths:
            raise ValueError(f"sprite written twice: {resource_path}")
        self._paths.add(resource_path)
        self.sprites.append(Sprite(resource_path, svg, purpose, section))

    def note(self, section, text):
        """A paragraph printed under a section's heading in the manifest."""
        self.notes.setdefault(section, []).append(text)
