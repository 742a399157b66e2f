# Does not assemble.
	.text
	.globl	_main
_main:
	movl	%eax, , %ebx
