# Reads through a null pointer: an access violation.
	.text
	.globl	_main
_main:
	movl	0, %eax
	ret
